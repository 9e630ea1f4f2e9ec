// SHA-256 through Nettle.
#include "platform/core/Sha256.h"

#include <nettle/sha2.h>

// Hashes the whole buffer in one pass, then writes each digest byte as two digits, high half
// first, so the byte 0x3A becomes "3a".
std::string Sha256Hex(const void* data, size_t size) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, size, static_cast<const uint8_t*>(data));
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, sizeof(digest), digest);
  static const char kHex[] = "0123456789abcdef";
  std::string text;
  for (uint8_t byte : digest) {
    text.push_back(kHex[byte >> 4]);
    text.push_back(kHex[byte & 15]);
  }
  return text;
}
