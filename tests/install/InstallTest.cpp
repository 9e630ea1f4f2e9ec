// `cmake --install` into a scratch prefix, in both layouts: the default one of this build
// (bin/, libexec/gravlox/, share/gravlox/) and Debian's games layout from a second build of the
// sources. Each has the launcher, the game and the tool in their folders, exactly the generated
// data, a desktop entry and metainfo the validators accept, the icon at every theme size, the
// manual pages and the licence and change log, with the usual permissions and nothing else.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "tests/install/InstallTree.h"

namespace fs = std::filesystem;

namespace {

const int kIconSizes[] = {16, 32, 48, 64, 128, 256};

struct Layout {
  const char* name;
  const char* initialCache;  // empty: this build itself; else the -C file of a second build
  const char* bin;
  const char* game;
  const char* data;
};

void PrintTo(const Layout& layout, std::ostream* out) {
  *out << layout.name;
}

const Layout kPrefixLayout = {"Prefix", "", "bin", "libexec/gravlox", "share/gravlox"};
const Layout kDebianLayout = {"DebianGames", "cmake/DebianLayout.cmake", "games",
                              "lib/games/gravlox", "share/games/gravlox"};

// An installed tree of one layout, and the run directory its data came from.
struct Installed {
  std::unique_ptr<ScratchFolder> build;  // the second build, if the layout needs one
  ScratchFolder prefix;
  std::string runDirectory;
  std::string failure;  // empty when the build and the install succeeded
};

// What playing in a run directory leaves there: a replay and the set it was played on kept by
// content, the editor's folder, the log, a screenshot, records and progress. None of it is data.
void LeaveAGameRunIn(const fs::path& runDirectory) {
  fs::create_directories(runDirectory / "replays");
  fs::create_directories(runDirectory / "caves/sets");
  fs::create_directories(runDirectory / "caves/gravlox1_real");
  const std::pair<const char*, const char*> files[] = {
      {"replays/20261230-101502-347-A1.replay", "gravlox-replay 1\n"},
      {"caves/sets/c7c91b3ddf3eb75fbc6854c0411140b6d0264a2e9d09b956c5a240e724a7aa70.cav", "B2"},
      {"caves/gravlox1_real/A.cave", "cave A \"Cave A\"\n"},
      {"Error Log.txt", "log\n"},
      {"screen000.png", "png"},
      {"records.txt", "records\n"},
      {"progress.txt", "progress\n"}};
  for (const auto& [name, contents] : files) std::ofstream(runDirectory / name) << contents;
}

Installed& InstallOf(const Layout& layout) {
  static std::map<std::string, std::unique_ptr<Installed>> installs;
  std::unique_ptr<Installed>& slot = installs[layout.name];
  if (slot) return *slot;
  slot = std::make_unique<Installed>();
  std::string buildDirectory = GRAVLOX_BUILD_DIRECTORY;
  slot->runDirectory = GRAVLOX_RUN_DIRECTORY;
  std::string output;
  if (layout.initialCache[0] != '\0') {
    slot->build = std::make_unique<ScratchFolder>();
    buildDirectory = slot->build->Path();
    slot->runDirectory = buildDirectory + "/run";
    const std::string cache = std::string(GRAVLOX_SOURCE_DIRECTORY) + "/" + layout.initialCache;
    if (!ConfigureAndBuild(buildDirectory, "-C " + Quoted(cache), &output)) {
      slot->failure = "the build failed:\n" + output;
      return *slot;
    }
    LeaveAGameRunIn(slot->runDirectory);  // the second build's run directory is this test's own
  }
  if (!InstallBuildFrom(buildDirectory, slot->prefix.Path(), &output)) {
    slot->failure = "the install failed:\n" + output;
  }
  return *slot;
}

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

std::set<std::string> EntriesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::string FirstPart(const std::string& path) {
  return path.substr(0, path.find('/'));
}

// What of a run directory is the game's data: the cave set, pictures, models, sounds, the
// panels' font and settings, not the log or the screenshots a game run leaves there.
std::set<std::string> GeneratedData(const std::string& runDirectory) {
  const std::regex data(
      R"(.*\.(cav|png|obj|wav)|gx\.cfg|solutions\.txt|cave-names\.txt|DejaVuSans\.ttf)");
  const std::regex screenshot(R"(screen[0-9]{3}\.png)");
  std::set<std::string> names;
  for (const std::string& name : FilesIn(runDirectory)) {
    if (std::regex_match(name, data) && !std::regex_match(name, screenshot)) names.insert(name);
  }
  return names;
}

std::string Gunzipped(const fs::path& file) {
  return RunCommand("gzip -dc " + Quoted(file.string())).output;
}

class InstallTest : public testing::TestWithParam<Layout> {
 protected:
  void SetUp() override {
    if (GetParam().initialCache[0] != '\0' && !GRAVLOX_SECOND_BUILD) {
      GTEST_SKIP() << "the second build runs in the plain build of the suite only";
    }
    const Installed& installed = InstallOf(GetParam());
    ASSERT_EQ(installed.failure, "");
  }
  static fs::path Root() { return InstallOf(GetParam()).prefix.Path(); }
  static const std::string& RunDirectory() { return InstallOf(GetParam()).runDirectory; }
  static fs::path Source(const std::string& path) {
    return fs::path(GRAVLOX_SOURCE_DIRECTORY) / path;
  }
};

TEST_P(InstallTest, ProgramsGoToTheirFolders) {
  const fs::path bin = Root() / GetParam().bin;
  EXPECT_TRUE(IsExecutableFile(bin / "gravlox-tool"));
  CommandRun usage = RunCommand(Quoted((bin / "gravlox-tool").string()) + " 2>&1");
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.output.find("cave-dump"), std::string::npos) << usage.output;

  EXPECT_TRUE(IsExecutableFile(Root() / GetParam().game / "gravlox"));
  ASSERT_TRUE(IsExecutableFile(bin / "gravlox"));
  std::string launcher = ReadFile(bin / "gravlox");
  EXPECT_EQ(launcher.rfind("#!/bin/sh\n", 0), 0u);
  EXPECT_EQ(launcher.find("@GRAVLOX"), std::string::npos) << "a placeholder left unconfigured";
  EXPECT_EQ(RunCommand("sh -n " + Quoted((bin / "gravlox").string())).status, 0);
}

// The launcher finds the game and the data of its layout: with no display the game starts,
// logs into the player's folder that its failure to open a window, and ends.
TEST_P(InstallTest, LauncherFindsTheGameAndItsData) {
  ScratchFolder home;
  CommandRun run = RunCommand(
      "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME=" + Quoted(home.Path()) +
      " SDL_VIDEODRIVER=dummy " + Quoted((Root() / GetParam().bin / "gravlox").string()) + " 2>&1");
  EXPECT_EQ(run.status, 0) << run.output;
  const fs::path work = fs::path(home.Path()) / ".local/share/gravlox";
  EXPECT_TRUE(fs::is_regular_file(work / "gx.cfg"));
  EXPECT_NE(ReadFile(work / "Error Log.txt").find("<!>"), std::string::npos);
  ASSERT_TRUE(fs::is_symlink(work / "mini_font.png"));
  EXPECT_EQ(fs::read_symlink(work / "mini_font.png"),
            fs::canonical(Root() / GetParam().data / "mini_font.png"));
}

TEST_P(InstallTest, DataAreExactlyTheGeneratedFiles) {
  const fs::path data = Root() / GetParam().data;
  EXPECT_EQ(FilesIn(data), GeneratedData(RunDirectory()));
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(data, error)) {
    EXPECT_FALSE(entry.is_directory()) << entry.path();
  }
  for (const std::string& name : FilesIn(data)) {
    EXPECT_EQ(ReadFile(data / name), ReadFile(fs::path(RunDirectory()) / name)) << name;
  }
  for (const char* name : {"gx.cfg", "gravlox_icon.png", "mini_font.png", "boulder_my2.png",
                           "boulder_low.obj", "jewel_rain4.obj", "tunko4.obj", "gravlox1_real.cav",
                           "sound_jewel_collected.wav", "DejaVuSans.ttf"}) {
    EXPECT_TRUE(fs::is_regular_file(data / name)) << name;
  }
}

TEST_P(InstallTest, DesktopEntryAndMetainfoAreValid) {
  const fs::path entry = Root() / "share/applications/org.gravlox.gravlox.desktop";
  ASSERT_TRUE(fs::is_regular_file(entry));
  CommandRun report = RunCommand("desktop-file-validate " + Quoted(entry.string()) + " 2>&1");
  EXPECT_EQ(report.status, 0) << report.output;
  EXPECT_EQ(report.output, "");
  const std::string text = ReadFile(entry);
  EXPECT_TRUE(std::regex_search(text, std::regex("\nExec=gravlox\n")));
  EXPECT_TRUE(std::regex_search(text, std::regex("\nIcon=gravlox\n")));
  EXPECT_TRUE(std::regex_search(text, std::regex("\nCategories=([^\n]*;)?Game;")));

  const fs::path metainfo = Root() / "share/metainfo/org.gravlox.gravlox.metainfo.xml";
  ASSERT_TRUE(fs::is_regular_file(metainfo));
  report = RunCommand("appstreamcli validate --no-net --pedantic --no-color " +
                      Quoted(metainfo.string()) + " 2>&1");
  EXPECT_EQ(report.status, 0) << report.output;
  EXPECT_NE(ReadFile(metainfo).find(
                "<launchable type=\"desktop-id\">org.gravlox.gravlox.desktop</launchable>"),
            std::string::npos);
}

TEST_P(InstallTest, IconAtEveryThemeSize) {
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

// The manual pages and the change log are compressed copies of their sources; the licence is
// the tree's.
TEST_P(InstallTest, ManualPagesLicenceAndChangeLog) {
  for (const char* page : {"gravlox.6", "gravlox-tool.6"}) {
    const fs::path installed = Root() / "share/man/man6" / (std::string(page) + ".gz");
    ASSERT_TRUE(fs::is_regular_file(installed)) << installed;
    EXPECT_EQ(Gunzipped(installed), ReadFile(Source("data/man") / page)) << page;
  }
  const fs::path doc = Root() / "share/doc/gravlox";
  EXPECT_EQ(FilesIn(doc), (std::set<std::string>{"changelog.gz", "copyright"}));
  EXPECT_EQ(ReadFile(doc / "copyright"), ReadFile(Source("data/package/copyright")));
  EXPECT_EQ(Gunzipped(doc / "changelog.gz"), ReadFile(Source("data/package/changelog")));
}

// Programs are 0755, every other file 0644, every folder 0755, also under a umask that lets the
// group write.
TEST_P(InstallTest, EverythingHasTheUsualPermissions) {
  const std::set<fs::path> programs = {Root() / GetParam().bin / "gravlox",
                                       Root() / GetParam().bin / "gravlox-tool",
                                       Root() / GetParam().game / "gravlox"};
  int checked = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Root())) {
    struct stat info {};
    ASSERT_EQ(lstat(entry.path().c_str(), &info), 0);
    const bool program = programs.count(entry.path()) > 0;
    const mode_t expected = S_ISDIR(info.st_mode) || program ? 0755 : 0644;
    EXPECT_EQ(info.st_mode & 07777, expected) << entry.path();
    ++checked;
  }
  EXPECT_GT(checked, 20);
}

// Nothing lands outside the folders of a game install.
TEST_P(InstallTest, NothingElseIsInstalled) {
  const std::set<std::string> expectedTop = {FirstPart(GetParam().bin), FirstPart(GetParam().game),
                                             "share"};
  EXPECT_EQ(EntriesIn(Root()), expectedTop);
  const std::set<std::string> expectedShare = {
      "applications", "doc",      "icons",
      "man",          "metainfo", FirstPart(std::string(GetParam().data).substr(6))};
  EXPECT_EQ(EntriesIn(Root() / "share"), expectedShare);
  EXPECT_EQ(EntriesIn(Root() / "share/man"), std::set<std::string>{"man6"});
}

TEST_P(InstallTest, InstallingAgainOverTheTreeSucceeds) {
  std::string output;
  const Installed& installed = InstallOf(GetParam());
  const std::string build = installed.build ? installed.build->Path() : GRAVLOX_BUILD_DIRECTORY;
  EXPECT_TRUE(InstallBuildFrom(build, installed.prefix.Path(), &output)) << output;
  EXPECT_EQ(FilesIn(Root() / GetParam().data), GeneratedData(RunDirectory()));
}

INSTANTIATE_TEST_SUITE_P(Layouts, InstallTest, testing::Values(kPrefixLayout, kDebianLayout),
                         [](const testing::TestParamInfo<Layout>& layout) {
                           return std::string(layout.param.name);
                         });

}  // namespace
