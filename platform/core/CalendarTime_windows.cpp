// Calendar fields through the Windows C runtime's reentrant conversions (their arguments are
// the other way round from POSIX's).
#include "platform/core/CalendarTime.h"

std::tm LocalCalendar(std::time_t seconds) {
  std::tm fields{};
  localtime_s(&fields, &seconds);
  return fields;
}

std::tm UtcCalendar(std::time_t seconds) {
  std::tm fields{};
  gmtime_s(&fields, &seconds);
  return fields;
}
