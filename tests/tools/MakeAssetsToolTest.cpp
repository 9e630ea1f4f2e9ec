// gravlox-tool make-assets as the build runs it: every file into the folder, and clear
// failures for a wrong command line or a font it cannot read.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/RunCommand.h"
#include "tests/support/ScratchFolder.h"
#include "tools/art/AssetSet.h"

namespace {

struct Result {
  int status = -1;
  std::string errors;
};

Result RunTool(const std::string& arguments) {
  // One file per process: suites of several build trees may run at the same time.
  const std::string errorFile = std::filesystem::temp_directory_path() /
                                ("gx-art-tool-stderr-" + std::to_string(getpid()) + ".txt");
  const std::string command =
      Quoted(GRAVLOX_TOOL) + " make-assets " + arguments + " 2>" + Quoted(errorFile);
  Result result;
  const int raw = std::system(command.c_str());
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  if (FILE* file = std::fopen(errorFile.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, file)) result.errors += buffer;
    std::fclose(file);
  }
  std::filesystem::remove(errorFile);
  return result;
}

TEST(MakeAssetsTool, WritesEveryFileIntoANewFolder) {
  ScratchFolder scratch;
  const std::string folder = scratch.Path() + "/run";
  const Result result = RunTool(folder);
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  for (const std::string& name : art::AssetFileNames())
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/" + name)) << name;
}

TEST(MakeAssetsTool, RefusesAWrongCommandLine) {
  for (const char* arguments : {"", "--font", "a b", "--unknown x"}) {
    const Result result = RunTool(arguments);
    EXPECT_EQ(result.status, 2) << "'" << arguments << "'";
    EXPECT_NE(result.errors.find("usage: gravlox-tool make-assets OUTDIR"), std::string::npos);
  }
}

TEST(MakeAssetsTool, NamesTheFontItCannotRead) {
  ScratchFolder scratch;
  const Result result = RunTool(scratch.Path() + " --font " + scratch.Path() + "/missing.ttf");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors,
            "make-assets: cannot read the font " + scratch.Path() + "/missing.ttf\n");
}

TEST(MakeAssetsTool, NamesTheFileItCannotWrite) {
  ScratchFolder scratch;
  const std::string blocked = scratch.Path() + "/file";
  std::fclose(std::fopen(blocked.c_str(), "w"));  // a file where the folder should be
  const Result result = RunTool(blocked);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.errors.find("make-assets: cannot write " + blocked + "/"), std::string::npos)
      << result.errors;
}

}  // namespace
