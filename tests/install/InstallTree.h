// An installation of the build into a scratch prefix, for the tests of the installed tree and
// of the launcher; and a second build of the sources in another install layout.
#pragma once

#include <string>

#include "tests/support/RunCommand.h"
#include "tests/support/ScratchFolder.h"

// `cmake --install` of this build into `prefix`; true on success, its output in `output`.
bool InstallBuildInto(const std::string& prefix, std::string* output);

// The same for the build in `buildDirectory`.
bool InstallBuildFrom(const std::string& buildDirectory, const std::string& prefix,
                      std::string* output);

// Configures the sources into `buildDirectory` with this build's compilers, build type and
// generator plus `cacheArguments` (-D...), without tests or benchmarks, and builds it.
bool ConfigureAndBuild(const std::string& buildDirectory, const std::string& cacheArguments,
                       std::string* output);

std::string ReadFile(const std::string& path);
