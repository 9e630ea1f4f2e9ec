// Writes the start-up system report lines to "Error Log.txt" in the working directory and
// prints them, so the report of this machine can be seen without the game.
#include "platform/core/SystemReport.h"

#include <cstdio>

int main() {
  LogSystemReport();
  if (FILE* file = std::fopen("Error Log.txt", "rb")) {
    int c;
    while ((c = std::fgetc(file)) != EOF) {
      if (c != '\r') std::putchar(c);
    }
    std::fclose(file);
  }
  return 0;
}
