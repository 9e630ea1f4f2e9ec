// Binds the whole process to the first processor it may run on for as long as the object
// lives, and puts the previous set back after: the time-stamp counters of different processors
// need not agree, so readings that are compared are taken on one.
#pragma once

#include <sched.h>

class FirstProcessorBinding {
 public:
  FirstProcessorBinding();
  ~FirstProcessorBinding();
  FirstProcessorBinding(const FirstProcessorBinding&) = delete;
  FirstProcessorBinding& operator=(const FirstProcessorBinding&) = delete;

 private:
  cpu_set_t previous;
  bool bound = false;
};
