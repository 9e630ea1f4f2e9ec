// An installation of the build into a scratch prefix, for the tests of the installed tree and
// of the launcher.
#pragma once

#include <string>

#include "tests/support/RunCommand.h"
#include "tests/support/ScratchFolder.h"

// `cmake --install` of this build into `prefix`; true on success, its output in `output`.
bool InstallBuildInto(const std::string& prefix, std::string* output);

std::string ReadFile(const std::string& path);
