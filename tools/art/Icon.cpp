// The icon, painted at any size from the jewel's flat picture.
#include "tools/art/Icon.h"

#include "tools/art/Sprites.h"

namespace art {

Picture IconPicture(int size) {
  Picture icon(size, size, 4);
  PaintGem(icon, static_cast<float>(size) / static_cast<float>(kSpriteSize), 2.0f);  // centred
  return icon;
}

}  // namespace art
