// Binary input files for the image loaders.
#include "image/ImageFile.h"

bool ImageFile::Open(const char* path) {
  Close();
  file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    long end = std::ftell(file);
    size = end > 0 ? uint64_t(end) : 0;
  }
  std::fseek(file, 0, SEEK_SET);
  return true;
}

void ImageFile::Close() {
  if (file != nullptr) std::fclose(file);
  file = nullptr;
  size = 0;
}

uint64_t ImageFile::Position() const {
  long position = file != nullptr ? std::ftell(file) : 0;
  return position > 0 ? uint64_t(position) : 0;
}

bool ImageFile::Seek(uint64_t offset) {
  if (file == nullptr || offset > size) return false;
  return std::fseek(file, long(offset), SEEK_SET) == 0;
}

bool ImageFile::Read(void* destination, size_t count) {
  if (file == nullptr) return false;
  return std::fread(destination, 1, count, file) == count;
}

std::vector<uint8_t> ImageFile::ReadRest() {
  uint64_t position = Position();
  std::vector<uint8_t> rest(position < size ? size_t(size - position) : 0);
  if (!rest.empty() && !Read(rest.data(), rest.size())) rest.clear();
  return rest;
}
