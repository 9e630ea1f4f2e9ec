// The start-up report on this machine in the log: processor name and features, the calibrated
// time-stamp rate, the operating system and the memory sizes.
#pragma once

// Writes the five report lines; the first use of the timer calibrates it (about 500 ms) and
// restarts its stopwatch.
void LogSystemReport();
