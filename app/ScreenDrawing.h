// What every screen that is no overlay does first when it draws.
#pragma once

void ClearFrame();  // colour (the clear colour set last), depth and any stencil, at the far depth
