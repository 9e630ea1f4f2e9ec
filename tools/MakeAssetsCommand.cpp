// gravlox-tool make-assets: writes the game's generated pictures, models and "gx.cfg" into a
// folder (the build puts them in the run directory).
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/ToolCommand.h"
#include "tools/art/AssetSet.h"
#include "tools/art/Font.h"

namespace {

int Run(int argc, char** argv) {
  std::string fontFile = art::kDefaultFontFile;
  const char* folder = nullptr;
  for (int i = 1; i < argc; ++i) {
    // As the last word, "--font" has no file after it, fails this test and ends in the usage
    // branch because of its dash. When repeated, the last one counts.
    if (std::strcmp(argv[i], "--font") == 0 && i + 1 < argc) {
      fontFile = argv[++i];
    } else if (folder == nullptr && argv[i][0] != '-') {
      folder = argv[i];
    } else {
      // Clearing the folder makes the test after the loop print the usage. The loop must stop here
      // too, or a later plain word would fill the empty folder and hide the bad argument.
      folder = nullptr;
      break;
    }
  }
  if (folder == nullptr) {
    std::fprintf(stderr, "usage: gravlox-tool make-assets OUTDIR [--font FILE.ttf]\n");
    return kToolUsageError;
  }
  std::string error;
  if (!art::WriteAssets(folder, fontFile, error)) {
    std::fprintf(stderr, "make-assets: %s\n", error.c_str());
    return kToolFailed;
  }
  return kToolOk;
}

}  // namespace

const ToolCommand kMakeAssetsCommand{"make-assets", "OUTDIR [--font FILE.ttf]",
                                     "writes the generated pictures, models and gx.cfg into OUTDIR",
                                     &Run};
