// Small cave set files made by the tests themselves: twenty format 2 records of a steel-bordered
// earth cave with an entrance, each record's levels told apart by their jewel targets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Jewels needed by cave `caveIndex` at `level` in the tiny set: distinct for every pair.
int TinyJewelsNeeded(int caveIndex, int level);

// The file's bytes. `objects` is a format 2 object stream (without the end byte) drawn in every
// cave after the entrance; `boulderChance` is the random fill's probability (0 .. 255) of a
// boulder in place of earth.
std::vector<uint8_t> TinyCaveSet(const std::vector<uint8_t>& objects = {}, int boulderChance = 0);
bool WriteTinyCaveSet(const std::string& path, const std::vector<uint8_t>& objects = {},
                      int boulderChance = 0);

// Cave-file codes and a point object, for building object streams.
constexpr uint8_t kCodeEntrance = 0x25;
constexpr uint8_t kCodeBoulder = 0x10;
constexpr uint8_t kCodeJewel = 0x14;
constexpr uint8_t kCodeExit = 0x04;
constexpr uint8_t kCodeSpace = 0x00;
void AddPoint(std::vector<uint8_t>& objects, uint8_t code, int row, int column);
