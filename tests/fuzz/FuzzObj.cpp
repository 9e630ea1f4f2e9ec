// Fuzz target: the OBJ reader on arbitrary text, followed by welding, cache ordering and the
// strip, which index the arrays the reader filled; then the far copy the boulder gets at
// start-up and a batch of rolled copies of both, which index the welded arrays.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "geometry/Mesh.h"
#include "geometry/MeshBatch.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "fuzz_obj_" + std::to_string(getpid()) + ".obj";
  SilenceLog();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  for (bool normals : {true, false}) {
    Mesh mesh;
    mesh.LoadObj(path.c_str());
    mesh.hasNormals = normals;
    mesh.OptimizeVertexList();
    mesh.Stripify();
    Mesh far = mesh.Simplified(mesh.listIndexCount / 12, 0.03f);
    MeshBatch batch;
    batch.Add(mesh, 1.0, 2.0, 0.0, 30.0, TexCoordMap::TurnAbout(0.5f, 45.0f, 0.0f, 0.7f));
    batch.Add(far, -1.0, 0.5, 0.0, -110.0);
  }
  std::remove(path.c_str());
  return 0;
}
