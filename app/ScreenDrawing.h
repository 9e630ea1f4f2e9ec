// What every screen that is no overlay does first when it draws.
#pragma once

void ClearFrame();  // colour (the clear colour set last) and depth, at the far depth
