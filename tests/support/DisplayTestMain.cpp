// main() of the test programs that need a display: one private X server for the whole program.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/XvfbDisplay.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  XvfbDisplay display;
  if (!display.Start()) {
    std::fprintf(stderr, "could not start Xvfb: is the xvfb package installed?\n");
    return 1;
  }
  int result = RUN_ALL_TESTS();
  display.Stop();
  return result;
}
