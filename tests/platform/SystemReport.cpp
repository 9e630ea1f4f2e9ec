// Writes the start-up system report lines to "Error Log.txt" in the working directory and
// prints them, so the report of this machine can be seen without the game.
#include <cstdio>

#include "platform/core/HiResTimer.h"
#include "platform/core/Logger.h"
#include "platform/core/SystemInfo.h"

int main() {
  SystemInfo& info = SystemInfo::Instance();
  Logger& log = Logger::Instance();
  log.Detail("CPU: %s", CpuNameText(info).c_str());
  log.Detail("CPU features: %s", CpuFeaturesText(info).c_str());
  HiResTimer& timer = HiResTimer::Instance();
  timer.Start();
  log.Detail("CPU frequency: %.4fMHz", timer.ticksPerMs / 1000.0);
  log.Detail("OS: %s", info.osVersion.c_str());
  log.Detail("MEMORY: Physical %iMb, Virtual %iMb, Page %iMb, Video %iMb(%iMb)",
             static_cast<int>(info.physicalMb), static_cast<int>(info.virtualMb),
             static_cast<int>(info.pageFileMb), 0, 0);
  if (FILE* file = std::fopen("Error Log.txt", "rb")) {
    int c;
    while ((c = std::fgetc(file)) != EOF) {
      if (c != '\r') std::putchar(c);
    }
    std::fclose(file);
  }
  return 0;
}
