// gravlox-tool against every kind of name where a file should be: each command reads a file,
// a pipe or a device it is given, refuses a folder and whatever runs past the limit with a
// message naming the file, and never hangs (every run has a time limit). Outputs go straight
// into devices and FIFOs, and a link's target is replaced where it lies.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/RunCommand.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

const std::string kTool = GRAVLOX_TOOL_PATH;
const std::string kSet = GRAVLOX_CAVE_SET;

struct Outcome {
  int status = -1;
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Runs `arguments` of the tool, killed after 20 seconds (status 137 then), with `before` run
// first in the same shell (a writer into a FIFO, say).
Outcome Tool(const std::string& arguments, const std::string& folder,
             const std::string& before = "") {
  const std::string errors = folder + "/errors.txt";
  const CommandRun run =
      RunCommand("cd " + Quoted(folder) + " && " + before + "timeout -s KILL 20 " + Quoted(kTool) +
                 " " + arguments + " 2>" + Quoted(errors));
  std::ifstream in(errors);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return {run.status, run.output, text};
}

// A kind of name: how to make it in `folder` as `name`, the shell line that feeds it (for a
// FIFO with a writer) and the message a refusal carries ("" when the tool reads it).
struct Kind {
  const char* what;
  std::function<void(const std::string& path, const std::string& good)> make;
  bool fed;
  std::string refusal;
};

std::vector<Kind> Kinds(const std::string& limitText, size_t limit) {
  return {
      {"a file", [](const std::string& p, const std::string& g) { fs::copy_file(g, p); }, false,
       ""},
      {"a link to a file",
       [](const std::string& p, const std::string& g) { fs::create_symlink(g, p); }, false, ""},
      {"a FIFO with a writer",
       [](const std::string& p, const std::string&) { mkfifo(p.c_str(), 0644); }, true, ""},
      {"a folder", [](const std::string& p, const std::string&) { fs::create_directory(p); }, false,
       "is a folder, not a file"},
      {"a FIFO without a writer",
       [](const std::string& p, const std::string&) { mkfifo(p.c_str(), 0644); }, false,
       "is a FIFO no program writes to"},
      {"an endless device",
       [](const std::string& p, const std::string&) { fs::create_symlink("/dev/zero", p); }, false,
       "is longer than " + limitText + ", not read"},
      {"an over-long file",
       [limit](const std::string& p, const std::string&) {
         std::ofstream(p).close();
         fs::resize_file(p, limit + 1);
       },
       false, "is longer than " + limitText + ", not read"},
      {"a dangling link",
       [](const std::string& p, const std::string&) { fs::create_symlink("/media/gone/x", p); },
       false, "is a link to \"/media/gone/x\", which does not exist"},
  };
}

// The commands that read a cave set, with SET standing for the name.
const std::vector<std::string> kSetCommands = {
    "cave-dump SET A 1",
    "cave-hash SET",
    "cave-play SET A 1 --seed 1 --moves RR",
    "cave-raw SET A 1 out.raw",
    "cave-solve SET A 1 --seed 1 --ticks 5 --beam 2",
    "cave-source SET A out.cave",
};

std::string WithName(std::string command, const std::string& name) {
  command.replace(command.find("SET"), 3, name);
  return command;
}

TEST(ToolFileKinds, EverySetCommandReadsOrRefusesEveryKindOfNameInTime) {
  for (const Kind& kind : Kinds("16 MB", 16u << 20)) {
    for (const std::string& command : kSetCommands) {
      SCOPED_TRACE(std::string(kind.what) + ": " + command);
      ScratchFolder folder;
      const std::string name = folder.Path() + "/set.cav";
      kind.make(name, kSet);
      const std::string feed = kind.fed ? "(cat " + Quoted(kSet) + " > set.cav &) && " : "";
      const Outcome run = Tool(WithName(command, Quoted(name)), folder.Path(), feed);
      ASSERT_NE(run.status, 137) << "hung";
      if (kind.refusal.empty()) {
        EXPECT_EQ(run.errors.find("cannot read the cave set"), std::string::npos) << run.errors;
        // cave-solve reads the set and finds no moves within its few ticks
        EXPECT_EQ(run.status, command.rfind("cave-solve", 0) == 0 ? 1 : 0) << run.errors;
      } else {
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(name + ": " + kind.refusal), std::string::npos) << run.errors;
      }
    }
  }
}

TEST(ToolFileKinds, ReplaysAndPicturesAreReadOrRefusedAsSetsAre) {
  struct Reader {
    std::string command;  // NAME stands for the file
    std::string fileName;
    std::string limitText;
    size_t limit;
  };
  for (const Reader& reader : {Reader{"replay-check NAME", "x.replay", "64 MB", 64u << 20},
                               Reader{"image-decode NAME out.ppm", "x.png", "64 MB", 64u << 20}}) {
    for (const Kind& kind : Kinds(reader.limitText, reader.limit)) {
      if (kind.refusal.empty()) continue;  // the readable kinds are read as the sets were
      SCOPED_TRACE(std::string(kind.what) + ": " + reader.command);
      ScratchFolder folder;
      const std::string name = folder.Path() + "/" + reader.fileName;
      kind.make(name, kSet);
      std::string command = reader.command;
      command.replace(command.find("NAME"), 4, Quoted(name));
      const Outcome run = Tool(command, folder.Path());
      ASSERT_NE(run.status, 137) << "hung";
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(run.errors.find(name + ": " + kind.refusal), std::string::npos) << run.errors;
    }
  }
}

TEST(ToolFileKinds, AnEmptyOrEndlessSetGivesNoHashes) {
  ScratchFolder folder;
  std::ofstream(folder.Path() + "/empty.cav").close();
  for (const std::string& name : {folder.Path() + "/empty.cav", std::string("/dev/null")}) {
    const Outcome run = Tool("cave-hash " + Quoted(name), folder.Path());
    EXPECT_EQ(run.status, 1) << name;
    EXPECT_EQ(run.output, "") << name;
    EXPECT_NE(run.errors.find("is not a cave set file"), std::string::npos) << run.errors;
  }
  const Outcome endless = Tool("cave-hash /dev/zero", folder.Path());
  EXPECT_EQ(endless.status, 1);
  EXPECT_EQ(endless.output, "");
  // A set given through a pipe is read like a file.
  const Outcome piped = Tool("cave-hash /dev/stdin", folder.Path(), "cat " + Quoted(kSet) + " | ");
  const Outcome plain = Tool("cave-hash " + Quoted(kSet), folder.Path());
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(piped.status, 0) << piped.errors;
  EXPECT_EQ(piped.output, plain.output);
}

TEST(ToolFileKinds, CaveBuildRefusesASourceThatIsNoFile) {
  for (const Kind& kind : Kinds("16 MB", 16u << 20)) {
    if (kind.refusal.empty() || std::string(kind.what) == "a FIFO without a writer") continue;
    SCOPED_TRACE(kind.what);
    ScratchFolder folder;
    fs::create_directory(folder.Path() + "/src");
    const std::string name = folder.Path() + "/src/A.cave";
    kind.make(name, kSet);
    const Outcome run = Tool("cave-build src out.cav", folder.Path());
    ASSERT_NE(run.status, 137) << "hung";
    EXPECT_EQ(run.status, 1);
    // A source found in the folder is read as the game reads: a device there is refused.
    const std::string refusal =
        std::string(kind.what) == "an endless device" ? "is a device, not a file" : kind.refusal;
    EXPECT_NE(run.errors.find("A.cave: " + refusal), std::string::npos) << run.errors;
  }
  ScratchFolder folder;
  fs::create_directory(folder.Path() + "/src");
  mkfifo((folder.Path() + "/src/A.cave").c_str(), 0644);
  const Outcome run = Tool("cave-build src out.cav", folder.Path());
  ASSERT_NE(run.status, 137) << "a FIFO among the sources held the build";
  EXPECT_NE(run.errors.find("A.cave: is a FIFO, not a file"), std::string::npos) << run.errors;
}

std::string KindOnDisk(const std::string& path) {
  struct stat named {};
  if (lstat(path.c_str(), &named) != 0) return "missing";
  if (S_ISLNK(named.st_mode)) return "link";
  if (S_ISCHR(named.st_mode)) return "device";
  if (S_ISFIFO(named.st_mode)) return "fifo";
  return S_ISREG(named.st_mode) ? "file" : "other";
}

TEST(ToolFileKinds, OutputsGoStraightIntoDevicesAndPipesAndReplaceALinksTarget) {
  ScratchFolder folder;
  const Outcome toStdout = Tool("cave-source " + Quoted(kSet) + " A /dev/stdout", folder.Path());
  EXPECT_EQ(toStdout.status, 0) << toStdout.errors;
  EXPECT_EQ(toStdout.output.rfind("# Cave A", 0), 0u) << toStdout.output.substr(0, 80);
  EXPECT_EQ(KindOnDisk("/dev/stdout"), "link") << "the system's /dev/stdout was replaced";
  EXPECT_EQ(Tool("cave-raw " + Quoted(kSet) + " A 1 /dev/null", folder.Path()).status, 0);
  EXPECT_EQ(KindOnDisk("/dev/null"), "device");

  // Into a FIFO a reader drains.
  mkfifo((folder.Path() + "/out.fifo").c_str(), 0644);
  const Outcome fifo = Tool("cave-source " + Quoted(kSet) + " A out.fifo", folder.Path(),
                            "(cat out.fifo > drained.txt &) && sleep 0.2 && ");
  EXPECT_EQ(fifo.status, 0) << fifo.errors;
  EXPECT_EQ(KindOnDisk(folder.Path() + "/out.fifo"), "fifo");

  // Through a link: the target is replaced in its own folder, the link stays.
  fs::create_directory(folder.Path() + "/elsewhere");
  std::ofstream(folder.Path() + "/elsewhere/a.cave") << "old\n";
  fs::create_symlink(folder.Path() + "/elsewhere/a.cave", folder.Path() + "/a.cave");
  EXPECT_EQ(Tool("cave-source " + Quoted(kSet) + " A a.cave", folder.Path()).status, 0);
  EXPECT_EQ(KindOnDisk(folder.Path() + "/a.cave"), "link");
  std::ifstream target(folder.Path() + "/elsewhere/a.cave");
  std::string first;
  std::getline(target, first);
  EXPECT_EQ(first.rfind("# Cave A", 0), 0u) << first;

  // A folder in the way is refused with its reason.
  fs::create_directory(folder.Path() + "/taken.cave");
  const Outcome taken = Tool("cave-source " + Quoted(kSet) + " A taken.cave", folder.Path());
  EXPECT_EQ(taken.status, 1);
  EXPECT_NE(taken.errors.find("taken.cave: cannot be written (is a directory)"), std::string::npos)
      << taken.errors;
}

}  // namespace
