// Binds the calling thread to the first processor it may run on for as long as the object
// lives, and puts the previous set back after: the time-stamp counters of different processors
// need not agree, so readings that are compared are taken on one.
#pragma once

class FirstProcessorBinding {
 public:
  FirstProcessorBinding();
  ~FirstProcessorBinding();
  FirstProcessorBinding(const FirstProcessorBinding&) = delete;
  FirstProcessorBinding& operator=(const FirstProcessorBinding&) = delete;

 private:
  // The system's record of the previous set (a cpu_set_t on Linux, a mask on Windows).
  alignas(8) unsigned char previous[128];
  bool bound = false;
};
