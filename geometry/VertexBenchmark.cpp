// The start-up benchmark of the vertex kernels: ticks of the time-stamp counter per vertex for
// 8k, 32k and 128k vertices, written to the log.
#include <cstdint>
#include <memory>
#include <new>

#include "geometry/VertexKernels.h"
#include "platform/core/FirstProcessorBinding.h"
#include "platform/core/GameRandom.h"
#include "platform/core/HiResTimer.h"
#include "platform/core/Logger.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/X87Control.h"

namespace {

// Each available kernel runs over one shared set of pseudo-random vertices, and its cost is logged
// for three array sizes. BenchmarkVertexKernels sets up the matrix, translation and buffers,
// measures what a counter reading itself costs, then passes each kernel to TimeKernel and the
// result to LogSpeed. The source is filled once, before the first timing, and later kernels reuse
// it. The x87 precision is single during the timings and is set to double at the end, whatever it
// was on entry.
constexpr size_t kBufferBytes = 3145728;  // 3 MiB each, 16-byte aligned
// These vertices take 131072 · 12 = 1572864 bytes, half a buffer, so the 4 bytes that the SSE
// kernels read past the last vertex stay inside it. No entry of kRunSizes may exceed this count,
// or a run would read unfilled data.
constexpr int kSourceVertices = 131072;
constexpr int kRunSizes[3] = {8192, 32768, 131072};
constexpr int kSseFeatureBit = 25;
constexpr int k3DNowExtendedFeatureBit = 31;

// Memory from the aligned operator new[] must go back through the matching aligned operator
// delete[], which unique_ptr's default deleter would not call.
struct AlignedDeleter {
  void operator()(float* p) const { ::operator delete[](p, std::align_val_t(16)); }
};
using Buffer = std::unique_ptr<float, AlignedDeleter>;

Buffer AllocateBuffer() {
  return Buffer(static_cast<float*>(::operator new[](kBufferBytes, std::align_val_t(16))));
}

// Entry i belongs to kRunSizes[i], in ticks per vertex.
struct Costs {
  float perVertex[3];
};

template <typename Parameter>
using Kernel = void (*)(const Parameter&, const float*, float*, int, int, int);

// Each run starts again at the head of both arrays, with gaps of 0 so that the vertices are
// tightly packed.
template <typename Parameter>
Costs TimeKernel(Kernel<Parameter> kernel, const Parameter& parameter, const float* source,
                 float* destination, int32_t overhead) {
  HiResTimer& timer = HiResTimer::Instance();
  Costs costs{};
  for (int run = 0; run < 3; ++run) {
    int n = kRunSizes[run];
    auto t0 = static_cast<int64_t>(timer.ReadTimeStamp());
    kernel(parameter, source, destination, n, 0, 0);
    auto t1 = static_cast<int64_t>(timer.ReadTimeStamp());
    // The signed types let a result below the overhead come out negative instead of wrapping. With
    // 82000 ticks elapsed, an overhead of 80 and 8192 vertices, the cost is 81920 / 8192 = 10.
    costs.perVertex[run] = static_cast<float>(t1 - t0 - overhead) / static_cast<float>(n);
  }
  return costs;
}

// The benchmark's data comes from the game's generator seeded with 14; the generator is left as
// it was found, since the cave's ticks draw from it and a replay starts from its state.
void FillSource(float* source) {
  const uint32_t gameState = GameRandom::State();
  GameRandom::Seed(14);
  for (int i = 0; i < kSourceVertices * 3; ++i) {
    // A draw of 16384 gives 0 and a draw of 0 gives -163.84, so values fall on both sides of zero
    // in steps of 0.01.
    source[i] = static_cast<float>(GameRandom::Next() - 16384) / 100.0f;
  }
  GameRandom::Seed(gameState);
}

// The format must take exactly three floating-point values, in the order of kRunSizes.
void LogSpeed(const char* format, const Costs& costs) {
  Logger::Instance().Detail(format, costs.perVertex[0], costs.perVertex[1], costs.perVertex[2]);
}

}  // namespace

void BenchmarkVertexKernels() {
  // This must come before the x87 timings, since the precision control governs that unit's
  // arithmetic.
  SetX87Precision(X87Precision::Single);
  Matrix4 matrix;
  matrix.Set(1.3f, 0.0f, -1.1f, 0.0f, 3.0f, -1.4f, 0.0f, 0.0f, 2.9f, -1.0f, 2.0f, 0.0f, 0.0f, 1.0f,
             -3.0f, 1.0f);
  Buffer source = AllocateBuffer();
  Buffer destination = AllocateBuffer();
  // All three components are non-zero, so VertexTranslate_FPU picks loop 1 + 2 + 4 = 7, which adds
  // on every axis. A zero component would time a plain copy on that axis.
  Vector3 translation(-1.2f, 3.0f, -12.0f);
  Logger& log = Logger::Instance();
  if (!source || !destination) {
    log.Error("Not enough memory for the vertex array benchmark");
    SetX87Precision(X87Precision::Double);
    return;
  }
  {
    // Time-stamp counters can differ between processors, so the overhead and all the timings are
    // taken while this binding is alive.
    FirstProcessorBinding binding;
    HiResTimer& timer = HiResTimer::Instance();
    uint64_t first = timer.ReadTimeStamp();
    uint64_t second = timer.ReadTimeStamp();
    // Subtracting the low halves as unsigned stays right when they wrap between the readings:
    // 0xFFFFFFF0 followed by 0x00000020 gives 48.
    auto overhead =
        static_cast<int32_t>(static_cast<uint32_t>(second) - static_cast<uint32_t>(first));

    log.BlankLine();
    log.Info("Benchmarking vertex array transformation (8k / 32k / 128k vertices)");
    log.BlankLine();

    float* src = source.get();
    float* dst = destination.get();
    log.Detail("Testing VertexTransform_FPU...");
    FillSource(src);
    LogSpeed("VertexTransform_FPU speed: %.3f / %.3f / %.3f ticks/vertex ",
             TimeKernel<Matrix4>(&VertexTransform_FPU, matrix, src, dst, overhead));
    log.Detail("Testing VertexTranslate_FPU...");
    LogSpeed("VertexTranslate_FPU speed: %.3f / %.3f / %.3f ticks/vertex ",
             TimeKernel<Vector3>(&VertexTranslate_FPU, translation, src, dst, overhead));
    log.BlankLine();

    const SystemInfo& system = SystemInfo::Instance();
    // The check must precede the calls, because a processor without SSE would fault on the
    // kernels' instructions.
    if (system.HasFeature(kSseFeatureBit)) {
      log.Detail("Testing VertexTransform_SSE...");
      LogSpeed("VertexTransform_SSE speed: %.3f / %.3f / %.3f ticks/vertex ",
               TimeKernel<Matrix4>(&VertexTransform_SSE, matrix, src, dst, overhead));
      log.Detail("Testing VertexTranslate_SSE...");
      LogSpeed("VertexTranslate_SSE speed: %.3f / %.3f / %.3f ticks/vertex ",
               TimeKernel<Vector3>(&VertexTranslate_SSE, translation, src, dst, overhead));
    } else {
      log.Detail("Testing VertexTransform_SSE...");
      log.Detail("SSE is not available");
      log.Detail("Testing VertexTranslate_SSE...");
      log.Detail("SSE is not available");
    }
    log.BlankLine();

    if (system.HasExtendedFeature(k3DNowExtendedFeatureBit) && Has3DNowKernels()) {
      log.Detail("Testing VertexTransform_3DNOW...");
      LogSpeed("VertexTransform_3DNOW speed: %.3f / %.3f / %.3f ticks/vertex ",
               TimeKernel<Matrix4>(&VertexTransform_3DNOW, matrix, src, dst, overhead));
      log.Detail("Testing VertexTranslate_3DNOW...");
      LogSpeed("VertexTranslate_3DNOW speed: %.3f / %.3f / %.3f ticks/vertex",
               TimeKernel<Vector3>(&VertexTranslate_3DNOW, translation, src, dst, overhead));
    } else {
      log.Detail("Testing VertexTransform_3DNOW...");
      log.Detail("3DNOW is not available");
      log.Detail("Testing VertexTranslate_3DNOW...");
      log.Detail("3DNOW is not available");
    }
  }  // the saved affinity comes back here
  source.reset();
  destination.reset();
  SetX87Precision(X87Precision::Double);
}
