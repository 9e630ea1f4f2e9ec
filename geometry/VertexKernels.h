// Kernels that transform or translate packed arrays of 3-float vertices on the x87 unit, with
// SSE and with 3DNow!, and the start-up benchmark that times them in time-stamp ticks.
// Each vertex is 12 bytes followed by a gap (bytes, a multiple of 4) in its array.
#pragma once

#include "geometry/Matrix4.h"
#include "geometry/Vector.h"

// Per vertex (x, y, z) → (M0·x + M4·y + M8·z + M12, M1·x + M5·y + M9·z + M13,
// M2·x + M6·y + M10·z + M14). Exactly 12 bytes written per destination vertex.
// x87 versions: count >= 0. SSE and 3DNow! versions: count >= 1.
// The SSE versions read 16 bytes per source vertex: the 4 bytes after the last source vertex
// must be readable.
void VertexTransform_FPU(const Matrix4& m, const float* source, float* destination, int count,
                         int sourceGap, int destinationGap);
void VertexTransform_SSE(const Matrix4& m, const float* source, float* destination, int count,
                         int sourceGap, int destinationGap);
void VertexTransform_3DNOW(const Matrix4& m, const float* source, float* destination, int count,
                           int sourceGap, int destinationGap);

// Per vertex (x + t.x, y + t.y, z + t.z).
void VertexTranslate_FPU(const Vector3& t, const float* source, float* destination, int count,
                         int sourceGap, int destinationGap);
void VertexTranslate_SSE(const Vector3& t, const float* source, float* destination, int count,
                         int sourceGap, int destinationGap);
void VertexTranslate_3DNOW(const Vector3& t, const float* source, float* destination, int count,
                           int sourceGap, int destinationGap);

// Whether this build carries the 3DNow! kernels (the processor must also have them).
bool Has3DNowKernels();

// Times every kernel on 8192, 32768 and 131072 vertices and logs ticks per vertex.
void BenchmarkVertexKernels();
