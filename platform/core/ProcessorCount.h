// How many processors the process may run on: its affinity set, which `taskset` and containers
// narrow, rather than how many the machine has.
#pragma once

int UsableProcessorCount();  // at least 1
