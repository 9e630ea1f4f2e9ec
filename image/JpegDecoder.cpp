// Placeholder until the JPEG decoder lands: every JPEG file is refused.
#include "image/Image.h"
#include "platform/core/Logger.h"

bool Image::LoadJPG(const char* fileName) {
  SetName(fileName);
  Logger::Instance().Error("%s: JPEG decoding is not built yet", name);
  return false;
}
