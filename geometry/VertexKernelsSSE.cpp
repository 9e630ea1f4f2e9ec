// The SSE vertex kernels (SSE1 instructions only): one vertex per pass, the matrix columns or
// the translation held in registers. Each source vertex is read as 16 bytes.
#include <xmmintrin.h>

#include "geometry/VertexArrayWalk.h"
#include "geometry/VertexKernels.h"

namespace {

// Writes lanes 0, 1, 2: exactly 12 bytes.
inline void StoreThree(float* d, __m128 v) {
  _mm_storel_pi(reinterpret_cast<__m64*>(d), v);
  _mm_store_ss(d + 2, _mm_movehl_ps(v, v));
}

}  // namespace

void VertexTransform_SSE(const Matrix4& m, const float* source, float* destination, int count,
                         int sourceGap, int destinationGap) {
  const __m128 column0 = _mm_loadu_ps(m.m);
  const __m128 column1 = _mm_loadu_ps(m.m + 4);
  const __m128 column2 = _mm_loadu_ps(m.m + 8);
  const __m128 column3 = _mm_loadu_ps(m.m + 12);
  const float* s = source;
  float* d = destination;
  for (int i = 0; i < count; ++i) {
    __m128 v = _mm_loadu_ps(s);
    __m128 x = _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 0, 0, 0));
    __m128 y = _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1));
    __m128 z = _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 2, 2));
    __m128 sum = _mm_add_ps(_mm_add_ps(_mm_mul_ps(column0, x), _mm_mul_ps(column1, y)),
                            _mm_add_ps(_mm_mul_ps(column2, z), column3));
    StoreThree(d, sum);
    s = NextVertex(s, sourceGap);
    d = NextVertex(d, destinationGap);
  }
}

void VertexTranslate_SSE(const Vector3& t, const float* source, float* destination, int count,
                         int sourceGap, int destinationGap) {
  // t is copied into a full 16-byte value rather than read past its end.
  const __m128 offset = _mm_set_ps(0.0f, t.z, t.y, t.x);
  const float* s = source;
  float* d = destination;
  for (int i = 0; i < count; ++i) {
    StoreThree(d, _mm_add_ps(_mm_loadu_ps(s), offset));
    s = NextVertex(s, sourceGap);
    d = NextVertex(d, destinationGap);
  }
}
