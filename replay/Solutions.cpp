// Reading solutions.txt, and writing its lines.
#include "replay/Solutions.h"

#include <cstdlib>
#include <sstream>

#include "replay/ReplayPlay.h"

// Each line is split at whitespace and checked as a whole before it is stored. The first bad line
// ends the read, leaving the entries before it in `solutions`.
bool ParseSolutions(const std::string& text, std::vector<StoredSolution>* solutions,
                    std::string* error) {
  solutions->clear();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the error gives the line's place in the file.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // The word count is tested first, so the indexing after it stays in range. At most ten digits
    // keep strtoull from overflowing; 9999999999 passes here and is refused by the 32-bit limit
    // below.
    bool ok = (w.size() == 6 || (w.size() == 8 && w[6] == "record" && w[7].size() == 64)) &&
              w[0].size() == 1 && w[0][0] >= 'A' && w[0][0] <= 'T' && w[1].size() == 1 &&
              w[1][0] >= '1' && w[1][0] <= '5' && w[2] == "seed" && w[3].size() <= 10 &&
              w[3].find_first_not_of("0123456789") == std::string::npos && !w[3].empty() &&
              w[4] == "moves" && w[5].size() <= static_cast<size_t>(kReplayMaxTicks);
    for (size_t i = 0; ok && i < w[5].size(); ++i) ok = RequestOfMove(w[5][i]) >= 0;
    if (ok && w.size() == 8) ok = w[7].find_first_not_of("0123456789abcdef") == std::string::npos;
    const unsigned long long seed = ok ? std::strtoull(w[3].c_str(), nullptr, 10) : 0;
    if (!ok || seed > 0xFFFFFFFFull) {
      *error = "line " + std::to_string(number) +
               ": expected \"CAVE LEVEL seed N moves MOVES [record SHA-256]\"";
      return false;
    }
    StoredSolution solution;
    // Both become zero-based: "C 2" gives caveIndex 2 and level 1.
    solution.caveIndex = w[0][0] - 'A';
    solution.level = w[1][0] - '1';
    solution.seed = static_cast<uint32_t>(seed);
    solution.moves = w[5];
    if (w.size() == 8) solution.recordSha = w[7];
    solutions->push_back(solution);
  }
  return true;
}

std::string FormatSolution(const StoredSolution& solution) {
  std::string line = std::string(1, static_cast<char>('A' + solution.caveIndex)) + " " +
                     std::to_string(solution.level + 1) + " seed " + std::to_string(solution.seed) +
                     " moves " + solution.moves;
  if (!solution.recordSha.empty()) line += " record " + solution.recordSha;
  return line + "\n";
}

// The new entry goes to the end, not into the place of the one it replaces.
std::vector<StoredSolution> WithSolution(std::vector<StoredSolution> solutions,
                                         const StoredSolution& added) {
  std::erase_if(solutions, [&added](const StoredSolution& kept) {
    return kept.caveIndex == added.caveIndex && kept.level == added.level;
  });
  solutions.push_back(added);
  return solutions;
}

// Matches by record, not by cave letter, so a cave is found wherever it sits in a set. An empty
// recordSha finds nothing; otherwise it would match lines that name no record. The pointer is into
// `solutions` and lasts only while that vector is unchanged.
const StoredSolution* FindSolution(const std::vector<StoredSolution>& solutions,
                                   const std::string& recordSha, int level) {
  for (const StoredSolution& solution : solutions) {
    if (!recordSha.empty() && solution.recordSha == recordSha && solution.level == level) {
      return &solution;
    }
  }
  return nullptr;
}
