// The JPEG decoder's colour tables, made once.
#include "image/JpegColour.h"

namespace jpeg {

const ColourTables& Colours() {
  static const ColourTables tables;
  return tables;
}

}  // namespace jpeg
