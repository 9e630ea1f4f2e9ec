// Calendar fields of a moment, in the local zone or in UTC, from the thread-safe form of the
// C library's conversion on each system.
#pragma once

#include <cstdint>
#include <ctime>

std::tm LocalCalendar(std::time_t seconds);
std::tm UtcCalendar(std::time_t seconds);

// Milliseconds since 1970-01-01 UTC, from the system's wall clock.
int64_t WallClockMs();
