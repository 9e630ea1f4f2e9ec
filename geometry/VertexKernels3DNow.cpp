// The 3DNow! vertex kernels: the same computation in 2-wide MMX registers (x and y in one, z in
// another), 12 bytes read per vertex. They end with FEMMS so that x87 code can run afterwards.
// Written in assembly, since compilers turn the 3DNow! intrinsics into SSE code on x86-64.
// Only processors that report 3DNow! may call them.
#include "geometry/VertexArrayWalk.h"
#include "geometry/VertexKernels.h"

#ifdef GX_HAVE_3DNOW  // set by the build where the assembler knows the instructions

void VertexTransform_3DNOW(const Matrix4& m, const float* source, float* destination, int count,
                           int sourceGap, int destinationGap) {
  // Column c's (row 0, row 1) half at m + 4c, its (row 2, row 3) half at m + 4c + 2.
  const float* columns = m.m;
  const float* s = source;
  float* d = destination;
  for (int i = 0; i < count; ++i) {
    asm volatile(
        "movq (%[s]), %%mm2\n\t"   // x, y
        "movd 8(%[s]), %%mm1\n\t"  // z, 0
        "movq %%mm2, %%mm0\n\t"
        "punpckldq %%mm2, %%mm2\n\t"  // x, x
        "punpckhdq %%mm0, %%mm0\n\t"  // y, y
        "punpckldq %%mm1, %%mm1\n\t"  // z, z
        "movq %%mm2, %%mm3\n\t"
        "pfmul 0(%[c]), %%mm3\n\t"
        "movq %%mm0, %%mm4\n\t"
        "pfmul 16(%[c]), %%mm4\n\t"
        "pfadd %%mm4, %%mm3\n\t"
        "movq %%mm1, %%mm4\n\t"
        "pfmul 32(%[c]), %%mm4\n\t"
        "pfadd %%mm4, %%mm3\n\t"
        "pfadd 48(%[c]), %%mm3\n\t"  // x', y'
        "pfmul 8(%[c]), %%mm2\n\t"
        "pfmul 24(%[c]), %%mm0\n\t"
        "pfadd %%mm0, %%mm2\n\t"
        "pfmul 40(%[c]), %%mm1\n\t"
        "pfadd %%mm1, %%mm2\n\t"
        "pfadd 56(%[c]), %%mm2\n\t"  // z', w'
        "movq %%mm3, (%[d])\n\t"
        "movd %%mm2, 8(%[d])\n\t"
        :
        : [s] "r"(s), [d] "r"(d), [c] "r"(columns)
        : "mm0", "mm1", "mm2", "mm3", "mm4", "memory");
    s = NextVertex(s, sourceGap);
    d = NextVertex(d, destinationGap);
  }
  asm volatile("femms" ::: "memory");
}

void VertexTranslate_3DNOW(const Vector3& t, const float* source, float* destination, int count,
                           int sourceGap, int destinationGap) {
  const float* s = source;
  float* d = destination;
  for (int i = 0; i < count; ++i) {
    asm volatile(
        "movq (%[s]), %%mm0\n\t"
        "movd 8(%[s]), %%mm1\n\t"
        "movq (%[t]), %%mm2\n\t"   // t.x, t.y
        "movd 8(%[t]), %%mm3\n\t"  // t.z, 0
        "pfadd %%mm2, %%mm0\n\t"
        "pfadd %%mm3, %%mm1\n\t"
        "movq %%mm0, (%[d])\n\t"
        "movd %%mm1, 8(%[d])\n\t"
        :
        : [s] "r"(s), [d] "r"(d), [t] "r"(&t.x)
        : "mm0", "mm1", "mm2", "mm3", "memory");
    s = NextVertex(s, sourceGap);
    d = NextVertex(d, destinationGap);
  }
  asm volatile("femms" ::: "memory");
}

bool Has3DNowKernels() {
  return true;
}

#else

// An assembler without the instructions: the kernels are left out (they do nothing) and
// Has3DNowKernels tells callers so, so that the benchmark reports them as not available.
void VertexTransform_3DNOW(const Matrix4&, const float*, float*, int, int, int) {}
void VertexTranslate_3DNOW(const Vector3&, const float*, float*, int, int, int) {}
bool Has3DNowKernels() {
  return false;
}

#endif
