// The x87 control word, read and written with fnstcw and fldcw: bits 8-9 are the precision
// (00 single, 10 double, 11 extended), bits 10-11 the rounding (00 to nearest).
#include "platform/core/X87Control.h"

#include <cstdint>

namespace {

constexpr uint16_t kPrecisionBits = 0x0300;
constexpr uint16_t kRoundingBits = 0x0C00;
constexpr uint16_t kSinglePrecision = 0x0000;
constexpr uint16_t kDoublePrecision = 0x0200;

}  // namespace

void SetX87Precision(X87Precision precision) {
  uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  word = static_cast<uint16_t>(word & ~(kPrecisionBits | kRoundingBits));
  word |= precision == X87Precision::Single ? kSinglePrecision : kDoublePrecision;
  __asm__ volatile("fldcw %0" : : "m"(word));
}
