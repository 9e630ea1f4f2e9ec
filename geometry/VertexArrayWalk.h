// Internal to the vertex kernels: stepping through an array of 12-byte vertices, each followed
// by a gap of `gap` bytes.
#pragma once

#include <type_traits>

template <typename T>
inline T* NextVertex(T* vertex, int gap) {
  using Byte = std::conditional_t<std::is_const_v<T>, const unsigned char, unsigned char>;
  return reinterpret_cast<T*>(reinterpret_cast<Byte*>(vertex) + 12 + gap);
}
