// SHA-256 of a byte string, as 64 lower-case hexadecimal digits (Nettle computes it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

std::string Sha256Hex(const void* data, size_t size);
inline std::string Sha256Hex(const std::string& bytes) {
  return Sha256Hex(bytes.data(), bytes.size());
}

// True for 64 lower-case hexadecimal digits, as Sha256Hex writes them.
inline bool IsSha256Hex(const std::string& text) {
  if (text.size() != 64) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}
