// Binary input files for the image loaders.
#include "image/ImageFile.h"

#include <cstring>

#include "platform/core/Logger.h"

namespace {

ReadFrom namesFrom = ReadFrom::Game;

}  // namespace

void ImageFile::ReadNamesFrom(ReadFrom from) {
  namesFrom = from;
}

bool ImageFile::Open(const char* path) {
  Close();
  const FileRead read = ReadOutsideFile(path, kPictureFileLimit, namesFrom, &bytes);
  // A missing picture is said by the loader alone; anything else also says what the name is.
  if (!read && read.failure != ReadFailure::Missing) {
    Logger::Instance().Error("%s", DescribeFileRead(path, read).c_str());
  }
  return read.Ok();
}

void ImageFile::Close() {
  bytes.clear();
  position = 0;
}

bool ImageFile::Seek(uint64_t offset) {
  if (offset > bytes.size()) return false;
  position = offset;
  return true;
}

bool ImageFile::Read(void* destination, size_t count) {
  if (count > bytes.size() - position) {
    position = bytes.size();
    return false;
  }
  if (count > 0) std::memcpy(destination, bytes.data() + position, count);
  position += count;
  return true;
}

std::vector<uint8_t> ImageFile::ReadRest() {
  std::vector<uint8_t> rest(bytes.begin() + static_cast<std::ptrdiff_t>(position), bytes.end());
  position = bytes.size();
  return rest;
}
