// Element codes, directions and move requests: the vocabulary shared by the cave rules, the
// game's input code and the renderer.
#pragma once

#include <cstdint>

// One byte per cell. Codes 18 and 19 have handler slots but never occur in a grid.
enum Element : uint8_t {
  Space = 0,
  Earth = 1,
  BrickWall = 2,
  MagicWall = 3,
  Exit = 4,
  SteelWall = 5,
  Firefly = 6,
  Butterfly = 7,
  Boulder = 8,
  Jewel = 9,
  ExpandingWall = 10,
  Amoeba = 11,
  Slime = 12,
  Explosion = 13,
  JewelExplosion = 14,
  TunkoBirth = 15,
  Tunko = 16,
  Entrance = 17,
};

constexpr int kElementCount = 18;      // codes 0 .. 17 occur in a grid
constexpr int kHandlerSlotCount = 20;  // the handler table is indexed by element code

// Directions: 0 up, then clockwise in steps of 45 degrees; 8 is "none". For Explosion,
// JewelExplosion and TunkoBirth a cell's `dir` holds the stage counter instead.
constexpr uint8_t kDirUp = 0;
constexpr uint8_t kDirUpRight = 1;
constexpr uint8_t kDirRight = 2;
constexpr uint8_t kDirDownRight = 3;
constexpr uint8_t kDirDown = 4;
constexpr uint8_t kDirDownLeft = 5;
constexpr uint8_t kDirLeft = 6;
constexpr uint8_t kDirUpLeft = 7;
constexpr uint8_t kDirNone = 8;
constexpr int kDirectionCount = 9;  // size of the offset table, "none" included

// A move request: a direction (0 .. 8) in bits 0 to 6, plus the snap flag. A request whose
// direction bits lie outside 0 .. 8 acts as "none".
constexpr int kRequestDirectionMask = 0x7F;
constexpr int kSnapFlag = 0x80;
constexpr int kNoRequest = kDirNone;

// The request of one character of a move string, as the tools, the stored solutions and the
// replays write moves: U R D L move, u r d l snap, '.' waits. -1 for any other character.
constexpr int RequestOfMove(char move) {
  switch (move) {
    case 'U': return kDirUp;
    case 'R': return kDirRight;
    case 'D': return kDirDown;
    case 'L': return kDirLeft;
    case 'u': return kDirUp | kSnapFlag;
    case 'r': return kDirRight | kSnapFlag;
    case 'd': return kDirDown | kSnapFlag;
    case 'l': return kDirLeft | kSnapFlag;
    case '.': return kNoRequest;
    default: return -1;
  }
}

// Direction of a request, with anything outside the offset table read as "none".
constexpr int RequestDirection(int request) {
  int direction = request & kRequestDirectionMask;
  return direction <= kDirNone ? direction : kDirNone;
}

// The byte the text dump writes for an element (code page 437 glyphs above 0x7F and for 0x04).
// Codes outside 0 .. 17 give a blank.
char DumpCharacter(uint8_t element);
