// solutions.txt: a stored way through every cave and level, one line each,
//   A 1 seed 1001 moves ....RRDD record <SHA-256 of the cave's record bytes>
// "#" lines are comments; a line without the record field (an older file) is read but names no
// cave record, so it cannot be watched. D plays the solution whose record and level match.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct StoredSolution {
  int caveIndex = 0;  // 0 .. 19
  int level = 0;      // 0 .. 4
  uint32_t seed = 0;
  std::string moves;
  std::string recordSha;  // empty when the line names none
};

// False for a damaged file, with `error` naming the line.
bool ParseSolutions(const std::string& text, std::vector<StoredSolution>* solutions,
                    std::string* error);
// One line of the file, with its line end: "A 1 seed 1001 moves ....RRDD record SHA".
std::string FormatSolution(const StoredSolution& solution);
// `solutions` with `added` in place of any of the same cave and level.
std::vector<StoredSolution> WithSolution(std::vector<StoredSolution> solutions,
                                         const StoredSolution& added);
const StoredSolution* FindSolution(const std::vector<StoredSolution>& solutions,
                                   const std::string& recordSha, int level);
