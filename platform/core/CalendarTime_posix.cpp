// Calendar fields through the reentrant POSIX conversions.
#include "platform/core/CalendarTime.h"

std::tm LocalCalendar(std::time_t seconds) {
  std::tm fields{};
  localtime_r(&seconds, &fields);
  return fields;
}

std::tm UtcCalendar(std::time_t seconds) {
  std::tm fields{};
  gmtime_r(&seconds, &fields);
  return fields;
}
