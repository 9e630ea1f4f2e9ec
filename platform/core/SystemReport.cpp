// The system report lines, in the order start-up writes them.
#include "platform/core/SystemReport.h"

#include "platform/core/HiResTimer.h"
#include "platform/core/Logger.h"
#include "platform/core/SystemInfo.h"

void LogSystemReport() {
  SystemInfo& info = SystemInfo::Instance();
  Logger& log = Logger::Instance();
  log.Detail("CPU: %s", CpuNameText(info).c_str());
  log.Detail("CPU features: %s", CpuFeaturesText(info).c_str());
  HiResTimer& timer = HiResTimer::Instance();
  timer.Start();
  log.Detail("CPU frequency: %.4fMHz", timer.ticksPerMs / 1000.0);
  log.Detail("OS: %s", info.osVersion.c_str());
  // The system offers no video memory figures; both read 0.
  log.Detail("MEMORY: Physical %iMb, Virtual %iMb, Page %iMb, Video %iMb(%iMb)",
             static_cast<int>(info.physicalMb), static_cast<int>(info.virtualMb),
             static_cast<int>(info.pageFileMb), 0, 0);
}
