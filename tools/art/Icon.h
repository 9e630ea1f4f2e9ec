// The window and desktop icon: the jewel on a transparent ground.
#pragma once

#include "tools/art/Picture.h"

namespace art {

Picture IconPicture(int size);  // RGBA, size x size pixels

}  // namespace art
