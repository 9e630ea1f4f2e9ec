// Test helper: sets up a cave grid from a picture in text and reads the grid back as a picture,
// so rule tests read as "given this grid and these requests, after N ticks the grid is this".
//   ' ' Space   '.' Earth      'E' BrickWall  'e' MagicWall  'x' Exit     '#' SteelWall
//   '0' Firefly 'X' Butterfly  '@' Boulder    '*' Jewel      '=' ExpandingWall
//   'W' Amoeba  'w' Slime      ':' Explosion  'j' JewelExplosion  'b' TunkoBirth
//   'A' Tunko   'S' Entrance
#pragma once

#include <string>
#include <vector>

#include "cave/Cave.h"

// Sizes the cave to the picture and fills its cells (every flag clear, dir 8, no ghost).
void SetPicture(Cave& cave, const std::vector<std::string>& rows);
std::vector<std::string> Picture(const Cave& cave);
int IndexOf(const Cave& cave, int column, int row);
