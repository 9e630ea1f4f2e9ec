// `cmake --install` into a scratch prefix: the launcher, the game and the tool in their
// folders, exactly the generated data, a desktop entry the freedesktop validator accepts, and
// the icon at every theme size.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "tests/install/InstallTree.h"

namespace fs = std::filesystem;

namespace {

const int kIconSizes[] = {16, 32, 48, 64, 128, 256};

bool IsExecutableFile(const fs::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR);
}

// The files of a folder (not its subfolders), by name.
std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file()) names.insert(entry.path().filename().string());
  }
  return names;
}

// What of the run directory is the game's data: the cave set, pictures, models and settings,
// not the log or the screenshots a game run leaves there.
std::set<std::string> GeneratedData() {
  const std::regex data(R"(.*\.(cav|png|obj)|gx\.cfg|solutions\.txt)");
  const std::regex screenshot(R"(screen[0-9]{3}\.png)");
  std::set<std::string> names;
  for (const std::string& name : FilesIn(GRAVLOX_RUN_DIRECTORY)) {
    if (std::regex_match(name, data) && !std::regex_match(name, screenshot)) names.insert(name);
  }
  return names;
}

class InstallTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix = new ScratchFolder();
    std::string output;
    installed = InstallBuildInto(prefix->Path(), &output);
    EXPECT_TRUE(installed) << output;
  }
  static void TearDownTestSuite() {
    delete prefix;
    prefix = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(installed); }
  static fs::path Root() { return prefix->Path(); }

  static ScratchFolder* prefix;
  static bool installed;
};

ScratchFolder* InstallTest::prefix = nullptr;
bool InstallTest::installed = false;

TEST_F(InstallTest, ProgramsGoToBinAndLibexec) {
  EXPECT_TRUE(IsExecutableFile(Root() / "bin/gravlox-tool"));
  CommandRun usage = RunCommand(Quoted((Root() / "bin/gravlox-tool").string()) + " 2>&1");
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.output.find("cave-dump"), std::string::npos) << usage.output;

  EXPECT_TRUE(IsExecutableFile(Root() / "libexec/gravlox/gravlox"));
  ASSERT_TRUE(IsExecutableFile(Root() / "bin/gravlox"));
  std::string launcher = ReadFile(Root() / "bin/gravlox");
  EXPECT_EQ(launcher.rfind("#!/bin/sh\n", 0), 0u);
  EXPECT_EQ(launcher.find("@GRAVLOX"), std::string::npos) << "a placeholder left unconfigured";
  EXPECT_EQ(RunCommand("sh -n " + Quoted((Root() / "bin/gravlox").string())).status, 0);
}

TEST_F(InstallTest, DataAreExactlyTheGeneratedFiles) {
  const fs::path data = Root() / "share/gravlox";
  EXPECT_EQ(FilesIn(data), GeneratedData());
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(data, error)) {
    EXPECT_FALSE(entry.is_directory()) << entry.path();
  }
  for (const std::string& name : FilesIn(data)) {
    EXPECT_EQ(ReadFile(data / name), ReadFile(fs::path(GRAVLOX_RUN_DIRECTORY) / name)) << name;
  }
  for (const char* name :
       {"gx.cfg", "gravlox_icon.png", "mini_font.png", "boulder_my2.png", "boulder_low.obj",
        "jewel_rain4.obj", "tunko4.obj", "gravlox1_real.cav"}) {
    EXPECT_TRUE(fs::is_regular_file(data / name)) << name;
  }
}

TEST_F(InstallTest, DesktopEntryIsValidAndStartsTheLauncher) {
  const fs::path entry = Root() / "share/applications/gravlox.desktop";
  ASSERT_TRUE(fs::is_regular_file(entry));
  CommandRun report = RunCommand("desktop-file-validate " + Quoted(entry.string()) + " 2>&1");
  EXPECT_EQ(report.status, 0) << report.output;
  const std::string text = ReadFile(entry);
  EXPECT_TRUE(std::regex_search(text, std::regex("\nExec=gravlox\n")));
  EXPECT_TRUE(std::regex_search(text, std::regex("\nIcon=gravlox\n")));
  EXPECT_TRUE(std::regex_search(text, std::regex("\nCategories=([^\n]*;)?Game;")));
}

TEST_F(InstallTest, IconAtEveryThemeSize) {
  for (int size : kIconSizes) {
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    const fs::path icon = Root() / "share/icons/hicolor" / square / "apps/gravlox.png";
    ASSERT_TRUE(fs::is_regular_file(icon)) << icon;
    CommandRun measured =
        RunCommand("identify -format '%wx%h %[channels]' " + Quoted(icon.string()));
    EXPECT_EQ(measured.status, 0);
    EXPECT_EQ(measured.output, square + " srgba") << icon;
  }
}

// Nothing lands outside the folders of a game install.
TEST_F(InstallTest, NothingElseIsInstalled) {
  std::set<std::string> top, share;
  for (const fs::directory_entry& entry : fs::directory_iterator(Root())) {
    top.insert(entry.path().filename().string());
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(Root() / "share")) {
    share.insert(entry.path().filename().string());
  }
  EXPECT_EQ(top, (std::set<std::string>{"bin", "libexec", "share"}));
  EXPECT_EQ(share, (std::set<std::string>{"applications", "gravlox", "icons"}));
}

TEST_F(InstallTest, InstallingAgainOverTheTreeSucceeds) {
  std::string output;
  EXPECT_TRUE(InstallBuildInto(prefix->Path(), &output)) << output;
  EXPECT_EQ(FilesIn(Root() / "share/gravlox"), GeneratedData());
}

}  // namespace
