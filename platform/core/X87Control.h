// The x87 unit's precision: the FPU vertex kernels and their timings run at single precision,
// everything else at double. Rounding is set to nearest; the other control bits stay.
#pragma once

enum class X87Precision { Single, Double };

void SetX87Precision(X87Precision precision);
