// Speed of the vertex kernels (in time-stamp ticks per vertex), of welding, ordering and
// stripifying a 20,000-triangle model, and of the frustum's sphere test.
#include <benchmark/benchmark.h>
#include <x86intrin.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "geometry/Frustum.h"
#include "geometry/Mesh.h"
#include "geometry/VertexKernels.h"
#include "platform/core/GameRandom.h"
#include "platform/core/Logger.h"
#include "platform/core/SystemInfo.h"
#include "tests/support/LogCapture.h"

namespace {

// Source and destination as the start-up benchmark has them, except that the destination
// starts 1 KiB into its block: both blocks come page-aligned from the system, and equal page
// offsets make every store alias the next loads (4K aliasing), which measures the placement
// rather than the kernel.
struct Buffers {
  std::vector<float> source, destinationBlock;
  float* destination;
  Buffers() : source(131072 * 3 + 4), destinationBlock(131072 * 3 + 256 + 4) {
    destination = destinationBlock.data() + 256;
    GameRandom::Seed(14);
    for (size_t i = 0; i < 131072 * 3; ++i) source[i] = (GameRandom::Next() - 16384) / 100.0f;
  }
};

Buffers& SharedBuffers() {
  static Buffers buffers;
  return buffers;
}

Matrix4 TestMatrix() {
  Matrix4 m;
  m.Set(1.3f, 0, -1.1f, 0, 3, -1.4f, 0, 0, 2.9f, -1, 2, 0, 0, 1, -3, 1);
  return m;
}

template <typename Parameter>
void RunKernel(benchmark::State& state,
               void (*kernel)(const Parameter&, const float*, float*, int, int, int),
               const Parameter& parameter, bool available) {
  if (!available) {
    state.SkipWithError("the processor lacks these instructions");
    return;
  }
  Buffers& b = SharedBuffers();
  int n = static_cast<int>(state.range(0));
  uint64_t ticks = 0;
  for (auto _ : state) {
    uint64_t start = __rdtsc();
    kernel(parameter, b.source.data(), b.destination, n, 0, 0);
    ticks += __rdtsc() - start;
    benchmark::DoNotOptimize(b.destination);
    benchmark::ClobberMemory();
  }
  state.counters["ticks/vertex"] =
      static_cast<double>(ticks) / (static_cast<double>(state.iterations()) * n);
  state.SetItemsProcessed(state.iterations() * n);
}

bool HasSse() {
  return SystemInfo::Instance().HasFeature(25);
}
bool Has3DNow() {
  return Has3DNowKernels() && SystemInfo::Instance().HasExtendedFeature(31);
}

void BM_VertexTransform_FPU(benchmark::State& s) {
  RunKernel(s, &VertexTransform_FPU, TestMatrix(), true);
}
void BM_VertexTransform_SSE(benchmark::State& s) {
  RunKernel(s, &VertexTransform_SSE, TestMatrix(), HasSse());
}
void BM_VertexTransform_3DNOW(benchmark::State& s) {
  RunKernel(s, &VertexTransform_3DNOW, TestMatrix(), Has3DNow());
}
const Vector3 kTranslation(-1.2f, 3.0f, -12.0f);
void BM_VertexTranslate_FPU(benchmark::State& s) {
  RunKernel(s, &VertexTranslate_FPU, kTranslation, true);
}
void BM_VertexTranslate_SSE(benchmark::State& s) {
  RunKernel(s, &VertexTranslate_SSE, kTranslation, HasSse());
}
void BM_VertexTranslate_3DNOW(benchmark::State& s) {
  RunKernel(s, &VertexTranslate_3DNOW, kTranslation, Has3DNow());
}

BENCHMARK(BM_VertexTransform_FPU)->Arg(8192)->Arg(32768)->Arg(131072);
BENCHMARK(BM_VertexTranslate_FPU)->Arg(8192)->Arg(32768)->Arg(131072);
BENCHMARK(BM_VertexTransform_SSE)->Arg(8192)->Arg(32768)->Arg(131072);
BENCHMARK(BM_VertexTranslate_SSE)->Arg(8192)->Arg(32768)->Arg(131072);
BENCHMARK(BM_VertexTransform_3DNOW)->Arg(8192)->Arg(32768)->Arg(131072);
BENCHMARK(BM_VertexTranslate_3DNOW)->Arg(8192)->Arg(32768)->Arg(131072);

// A rolling height field of 100 × 100 quads (20,000 triangles), with smooth normals, so that
// every inner position is shared by six triangles as in a real model.
Mesh HeightFieldMesh() {
  constexpr int kCells = 100;
  Mesh mesh;
  for (int y = 0; y <= kCells; ++y)
    for (int x = 0; x <= kCells; ++x) {
      float h = 0.3f * std::sin(x * 0.2f) * std::cos(y * 0.15f);
      mesh.positions.emplace_back(x * 0.1f, y * 0.1f, h);
      mesh.texCoords.emplace_back(x / float(kCells), y / float(kCells));
      Vector3 n(-0.06f * std::cos(x * 0.2f) * std::cos(y * 0.15f),
                0.045f * std::sin(x * 0.2f) * std::sin(y * 0.15f), 0.1f);
      mesh.normals.push_back(n.Normalise());
    }
  auto corner = [&](int x, int y) {
    int id = y * (kCells + 1) + x;
    return MeshCorner{id, id, id};
  };
  for (int y = 0; y < kCells; ++y)
    for (int x = 0; x < kCells; ++x) {
      mesh.faces.push_back({{corner(x, y), corner(x + 1, y), corner(x + 1, y + 1)}});
      mesh.faces.push_back({{corner(x, y), corner(x + 1, y + 1), corner(x, y + 1)}});
    }
  mesh.positionCount = mesh.texCoordCount = mesh.normalCount =
      static_cast<int>(mesh.positions.size());
  mesh.faceCount = static_cast<int>(mesh.faces.size());
  return mesh;
}

void BM_WeldOptimiseStripify20kTriangles(benchmark::State& state) {
  DiscardLog();
  const Mesh raw = HeightFieldMesh();
  int stripIndices = 0;
  for (auto _ : state) {
    Mesh mesh = raw;
    mesh.OptimizeVertexList();
    mesh.Stripify();
    stripIndices = mesh.stripIndexCount;
    benchmark::DoNotOptimize(mesh.stripIndices.data());
  }
  state.counters["strip indices"] = stripIndices;
  Logger::SetSink(nullptr);
}
BENCHMARK(BM_WeldOptimiseStripify20kTriangles)->Unit(benchmark::kMillisecond);

// The cell test of a frame: every cell of a 40 × 22 cave against the camera's frustum.
void BM_SphereVisibleWholeCave(benchmark::State& state) {
  Matrix4 projection, view, clip;
  projection.SetPerspective(30.0f, 4.0f / 3.0f, 0.2f, 2000.0f);
  view.SetTranslation(Vector3(-12.0f, 8.0f, -25.0f));
  Frustum frustum;
  frustum.Extract(Matrix4::Multiply(projection, view, clip));
  for (auto _ : state) {
    int visible = 0;
    for (int row = 0; row < 22; ++row)
      for (int column = 0; column < 40; ++column)
        visible += frustum.SphereVisible(static_cast<float>(column), static_cast<float>(-row), 0.0f,
                                         2.9f) != 0.0f;
    benchmark::DoNotOptimize(visible);
  }
  state.SetItemsProcessed(state.iterations() * 40 * 22);
}
BENCHMARK(BM_SphereVisibleWholeCave);

}  // namespace

BENCHMARK_MAIN();
