// Telling a failed write once a run for each kind of file.
#include "app/WriteFailures.h"

#include <cstdio>

#include "platform/core/Logger.h"
#include "platform/core/SafeFile.h"

std::string WriteFailures::Tell(const std::string& what, const std::string& path, int error) {
  if (!told_.insert(what).second) return "";
  const std::string notice = what + " are not being saved: " + WriteFailureText(error);
  std::fprintf(stderr, "gravlox: %s (\"%s\")\n", notice.c_str(), path.c_str());
  Logger::Instance().Error("Unable to write \"%s\": %s; %s", path.c_str(),
                           WriteFailureText(error).c_str(), notice.c_str());
  return notice;
}
