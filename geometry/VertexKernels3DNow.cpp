// The 3DNow! vertex kernels: the same computation in 2-wide registers (x and y in one, z in
// another), 12 bytes read per vertex. They end with FEMMS so x87 code can run afterwards.
// Only processors that report 3DNow! may call them.
#include "geometry/VertexArrayWalk.h"
#include "geometry/VertexKernels.h"

#if defined(__x86_64__) || defined(__i386__)
#define GX_HAVE_3DNOW 1
#include <mm3dnow.h>

#include <cstring>
#endif

#ifdef GX_HAVE_3DNOW

namespace {

#define GX_3DNOW __attribute__((target("3dnow")))

GX_3DNOW inline __m64 LoadPair(const float* p) {
  __m64 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

GX_3DNOW inline __m64 LoadSingle(const float* p) {
  int bits;
  std::memcpy(&bits, p, sizeof bits);
  return _m_from_int(bits);
}

GX_3DNOW inline void StorePairAndSingle(float* d, __m64 pair, __m64 single) {
  std::memcpy(d, &pair, sizeof pair);
  int bits = _m_to_int(single);
  std::memcpy(d + 2, &bits, sizeof bits);
}

}  // namespace

GX_3DNOW void VertexTransform_3DNOW(const Matrix4& m, const float* source, float* destination,
                                    int count, int sourceGap, int destinationGap) {
  // Columns split into their (row 0, row 1) and (row 2, row 3) halves.
  const __m64 c0a = LoadPair(m.m), c0b = LoadPair(m.m + 2);
  const __m64 c1a = LoadPair(m.m + 4), c1b = LoadPair(m.m + 6);
  const __m64 c2a = LoadPair(m.m + 8), c2b = LoadPair(m.m + 10);
  const __m64 c3a = LoadPair(m.m + 12), c3b = LoadPair(m.m + 14);
  const float* s = source;
  float* d = destination;
  for (int i = 0; i < count; ++i) {
    __m64 xy = LoadPair(s);
    __m64 z = LoadSingle(s + 2);
    __m64 xx = _m_punpckldq(xy, xy);
    __m64 yy = _m_punpckhdq(xy, xy);
    __m64 zz = _m_punpckldq(z, z);
    __m64 outXY = _m_pfadd(_m_pfadd(_m_pfmul(c0a, xx), _m_pfmul(c1a, yy)),
                           _m_pfadd(_m_pfmul(c2a, zz), c3a));
    __m64 outZ = _m_pfadd(_m_pfadd(_m_pfmul(c0b, xx), _m_pfmul(c1b, yy)),
                          _m_pfadd(_m_pfmul(c2b, zz), c3b));
    StorePairAndSingle(d, outXY, outZ);
    s = NextVertex(s, sourceGap);
    d = NextVertex(d, destinationGap);
  }
  _m_femms();
}

GX_3DNOW void VertexTranslate_3DNOW(const Vector3& t, const float* source, float* destination,
                                    int count, int sourceGap, int destinationGap) {
  const __m64 offsetXY = LoadPair(&t.x);
  const __m64 offsetZ = LoadSingle(&t.z);
  const float* s = source;
  float* d = destination;
  for (int i = 0; i < count; ++i) {
    StorePairAndSingle(d, _m_pfadd(LoadPair(s), offsetXY), _m_pfadd(LoadSingle(s + 2), offsetZ));
    s = NextVertex(s, sourceGap);
    d = NextVertex(d, destinationGap);
  }
  _m_femms();
}

bool Has3DNowKernels() { return true; }

#else

// Without the instructions the kernels do nothing; Has3DNowKernels tells callers so.
void VertexTransform_3DNOW(const Matrix4&, const float*, float*, int, int, int) {}
void VertexTranslate_3DNOW(const Vector3&, const float*, float*, int, int, int) {}
bool Has3DNowKernels() { return false; }

#endif
