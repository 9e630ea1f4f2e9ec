// The generated asset set, written once per test program into a scratch folder that is
// removed when the program ends.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/LogCapture.h"
#include "tools/art/AssetSet.h"
#include "tools/art/Font.h"

class GeneratedAssets {
 public:
  static const GeneratedAssets& Get() {
    static GeneratedAssets assets;
    return assets;
  }
  std::string Path(const std::string& name) const { return folder + "/" + name; }

  std::string folder;
  bool written = false;
  std::string error;

 private:
  GeneratedAssets() {
    DiscardLog();  // the loaders' progress lines are not this test's business
    char pattern[] = "/tmp/gx-art-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    folder = pattern;
    written = art::WriteAssets(folder, art::kDefaultFontFile, error);
  }
  ~GeneratedAssets() {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
};
