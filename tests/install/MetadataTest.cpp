// The desktop metadata and the manual pages of the source tree: the validators accept them,
// they name the build's version, and the tool's page documents exactly the tool's commands with
// the arguments its usage text gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "tests/install/InstallTree.h"

namespace fs = std::filesystem;

namespace {

std::string Source(const std::string& path) {
  return (fs::path(GRAVLOX_SOURCE_DIRECTORY) / path).string();
}

const char* const kManualPages[] = {"data/man/gravlox.6", "data/man/gravlox-tool.6"};

// A page as plain text on lines long enough that no command line wraps.
std::string RenderedPlain(const std::string& page) {
  return RunCommand("groff -man -Tascii -rLL=400n -P-cbou " + Quoted(Source(page))).output;
}

TEST(Metadata, DesktopEntryValidates) {
  CommandRun report =
      RunCommand("desktop-file-validate " +
                 Quoted(Source("data/desktop/org.gravlox.gravlox.desktop")) + " 2>&1");
  EXPECT_EQ(report.status, 0) << report.output;
  EXPECT_EQ(report.output, "") << "hints or warnings";
}

TEST(Metadata, MetainfoValidatesPedantically) {
  CommandRun report =
      RunCommand("appstreamcli validate --no-net --pedantic --no-color " +
                 Quoted(Source("data/desktop/org.gravlox.gravlox.metainfo.xml")) + " 2>&1");
  EXPECT_EQ(report.status, 0) << report.output;
  // Not even a pedantic note: each would be a line "P: ...", "I: ...", "W: ..." or "E: ...".
  EXPECT_FALSE(std::regex_search(report.output, std::regex("(^|\n)[EWIP]: "))) << report.output;
}

TEST(Metadata, ManualPagesRenderWithoutWarnings) {
  for (const char* page : kManualPages) {
    CommandRun render = RunCommand("groff -man -ww -z " + Quoted(Source(page)) + " 2>&1");
    EXPECT_EQ(render.status, 0) << page;
    EXPECT_EQ(render.output, "") << page;
  }
}

TEST(Metadata, EveryFileNamesTheBuildsVersion) {
  const std::string version = GRAVLOX_VERSION;
  std::smatch found;
  const std::string metainfo = ReadFile(Source("data/desktop/org.gravlox.gravlox.metainfo.xml"));
  ASSERT_TRUE(std::regex_search(metainfo, found, std::regex("<release version=\"([^\"]+)\"")));
  EXPECT_EQ(found[1], version) << "the newest release comes first";

  const std::string changelog = ReadFile(Source("data/package/changelog"));
  ASSERT_TRUE(std::regex_search(changelog, found, std::regex("^gravlox \\(([^)]+)\\) ")));
  EXPECT_EQ(found[1], version);

  for (const char* page : kManualPages) {
    const std::string text = ReadFile(Source(page));
    ASSERT_TRUE(std::regex_search(text, found, std::regex("\n\\.TH [^\n]* \"Gravlox ([^\"]+)\"")))
        << page;
    EXPECT_EQ(found[1], version) << page;
  }
}

// The commands as the tool's usage text lists them: "  NAME ARGUMENTS" lines.
std::set<std::string> ToolCommandLines() {
  CommandRun usage = RunCommand(Quoted(GRAVLOX_TOOL) + " help");
  EXPECT_EQ(usage.status, 0);
  std::set<std::string> lines;
  const std::regex line("\n  ([a-z][a-z-]*( [^\n]*)?)(?=\n)");
  for (std::sregex_iterator it(usage.output.begin(), usage.output.end(), line), end; it != end;
       ++it) {
    lines.insert((*it)[1]);
  }
  return lines;
}

TEST(Metadata, ToolPageDocumentsEveryCommandAndNoOther) {
  const std::set<std::string> commands = ToolCommandLines();
  ASSERT_GE(commands.size(), 7u);
  const std::string page = RenderedPlain("data/man/gravlox-tool.6");
  const std::string indent = "       ";  // of a tag line: the section's paragraphs go deeper
  std::set<std::string> names;
  for (const std::string& command : commands) {
    EXPECT_NE(page.find("\n" + indent + command + "\n"), std::string::npos)
        << "not in gravlox-tool(6): " << command;
    names.insert(command.substr(0, command.find(' ')));
  }
  // The tags of the COMMANDS section name nothing the tool lacks.
  const size_t from = page.find("\nCOMMANDS\n");
  const size_t to = page.find("\nEXIT STATUS\n");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  const std::string section = page.substr(from, to - from);
  const std::regex tag("\n" + indent + "([^ \n]+)");
  int tags = 0;
  for (std::sregex_iterator it(section.begin(), section.end(), tag), end; it != end; ++it) {
    const std::string name = (*it)[1];
    EXPECT_EQ(names.count(name), 1u) << "gravlox-tool(6) documents an unknown command " << name;
    ++tags;
  }
  EXPECT_EQ(tags, static_cast<int>(commands.size()));
}

}  // namespace
