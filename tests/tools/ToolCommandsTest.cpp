// The command table of gravlox-tool, linked from its library the way the tool links it: every
// command is there once, and each one's own usage line agrees with what the table shows.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tools/ToolCommand.h"

namespace {

TEST(ToolCommands, TableHoldsEveryCommandOnce) {
  std::multiset<std::string> names;
  for (const ToolCommand* command : ToolCommands()) {
    ASSERT_NE(command->handler, nullptr) << command->name;
    names.insert(command->name);
  }
  EXPECT_EQ(names, (std::multiset<std::string>{"cave-build", "cave-dump", "cave-hash", "cave-play",
                                               "cave-raw", "cave-solve", "cave-source",
                                               "image-decode", "make-assets", "replay-check"}));
}

TEST(ToolCommands, MissingArgumentsGiveTheUsageLineTheTableShows) {
  for (const ToolCommand* command : ToolCommands()) {
    SCOPED_TRACE(command->name);
    std::string name = command->name;
    char* argv[] = {name.data(), nullptr};
    testing::internal::CaptureStderr();
    const int status = command->handler(1, argv);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, kToolUsageError);
    EXPECT_EQ(errors.substr(0, errors.find('\n')),
              "usage: gravlox-tool " + name + " " + command->arguments);
  }
}

}  // namespace
