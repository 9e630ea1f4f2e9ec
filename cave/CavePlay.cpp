// The running cave: time into ticks, one tick (the ordered scan with the amoeba and request
// bookkeeping around it), the motion between ticks and the point the camera follows.
#include <algorithm>
#include <cmath>

#include "cave/ArcadeRules.h"
#include "cave/Cave.h"
#include "cave/CaveRules.h"

namespace {

// The boulder's roll snapped to the nearest quarter turn, keeping the sign of the turn count.
double NearestQuarterTurn(double angle) {
  const long n = static_cast<long>(std::floor(angle / 90.0 + 0.5));
  return static_cast<double>(n % 4) * 90.0;
}

// Start of a tick for one cell: motion, flags and ghosts of the previous tick are done.
inline void PrepareCell(CaveCell& cell) {
  cell.clipped = 0;
  cell.growing = 0;
  cell.ghostEaten = 0;
  cell.ghostDir = kDirNone;
  cell.shift = 0.0;
  if (cell.tile == Boulder) {
    const double angle = cell.angle;
    if (angle != 0.0 && angle != 90.0 && angle != 180.0 && angle != 270.0) {
      cell.angle = NearestQuarterTurn(angle);
    }
  } else if (cell.tile == Jewel) {
    cell.angle = 0.0;
  }
}

// End of a tick for one cell: everything may act again, landed elements are at rest.
inline void CleanUpCell(CaveCell& cell) {
  cell.born = 0;
  if (cell.landed) cell.landed = cell.falling = 0;
}

// The cell nearest the middle of a group of cells, where one event for all of them happens.
struct CellCentre {
  long sumX = 0, sumY = 0;
  int count = 0;
  void Add(int index, int width) {
    sumX += index % width;
    sumY += index / width;
    ++count;
  }
  int Cell(int width) const {
    const long x = (sumX + count / 2) / count;
    const long y = (sumY + count / 2) / count;
    return static_cast<int>(y * width + x);
  }
};

// Advances a spin by `amount` degrees, kept within [0, period).
double Spin(double angle, double amount, double period) {
  angle += amount;
  if (amount > 0.0 && angle >= period) angle -= period;
  if (amount < 0.0 && angle < 0.0) angle += period;
  return angle;
}

}  // namespace

Cave::Cave() {
  FillHandlerTable(handlers);
}

bool Cave::Advance(double ticks) {
  if (!(ticks <= 1.0)) ticks = 1.0;
  events.Clear();
  tickFraction += ticks;
  elapsedTicks += ticks;
  bool ticked = false;
  if (tickFraction >= 1.0) {
    tickFraction -= 1.0;
    Tick();
    Animate(tickFraction);
    ticked = true;
  } else {
    Animate(ticks);
  }
  UpdateHeroPosition();
  return ticked;
}

void Cave::RunHeroInRequestProtocol(int index) {
  input = tickStartInput;
  queuedInput = tickStartQueued;
  lastDirection = tickStartLastDirection;
  performedMove = kNoRequest;
  HeroStep(index);
  stepInput = input;
  stepQueued = queuedInput;
  stepPerformed = performedMove;
  stepLastDirection = lastDirection;
  ++heroStepsThisTick;
}

void Cave::Tick() {
  events.Clear();
  const int first = width;
  const int end = width * (height - 1);  // one past the last cell of the inner rows
  if (cells.size() < static_cast<size_t>(width) * height || end <= first) return;
  const bool exitBefore = exitReached != 0;
  ++ticksPlayed;  // counted, not summed from the frames' times: no rounding moves a rule

  // Amoeba that reached the limit in the previous tick turns into boulders.
  if (amoebaCount >= amoebaLimit) {
    CellCentre turned;
    for (int i = first; i < end; ++i) {
      if (cells[i].tile != Amoeba) continue;
      SetCell(i, Boulder);
      cells[i].angle = RandomBoulderAngle();
      turned.Add(i, width);
    }
    if (turned.count > 0) events.Add(CaveEventKind::AmoebaToBoulders, turned.Cell(width));
  }
  amoebaCount = 0;
  amoebaEnclosed = 1;

  // Request protocol: the values every hero of this tick starts from.
  performedMove = kNoRequest;
  if (input == kNoRequest) queuedInput = kNoRequest;
  tickStartInput = stepInput = input;
  tickStartQueued = stepQueued = queuedInput;
  tickStartLastDirection = stepLastDirection = lastDirection;
  stepPerformed = kNoRequest;
  heroStepsThisTick = 0;

  // Preparation, scan and clean-up in one sweep. No rule reaches further than two rows and
  // three cells from the cell it runs for, so a cell is prepared before the scan can touch it
  // and cleaned up once the scan can no longer see it: the result is that of three passes.
  const int reach = 2 * width + 4;
  for (int i = first; i < std::min(first + reach, end); ++i) PrepareCell(cells[i]);
  for (int i = first; i < end; ++i) {
    if (i + reach < end) PrepareCell(cells[i + reach]);
    if (!cells[i].born) {
      const uint8_t tile = cells[i].tile;
      if (tile == Tunko) {
        RunHeroInRequestProtocol(i);
      } else if (CellHandler handler = handlers[tile < kHandlerSlotCount ? tile : 0]) {
        handler(*this, i);
      }
    }
    if (i - reach >= first) CleanUpCell(cells[i - reach]);
  }
  for (int i = std::max(first, end - reach); i < end; ++i) CleanUpCell(cells[i]);

  input = stepInput;
  queuedInput = stepQueued;
  performedMove = stepPerformed;
  lastDirection = stepLastDirection;

  // An amoeba with no space or earth next to any of its counted cells turns into jewels.
  if (amoebaCount > 0 && amoebaEnclosed) {
    CellCentre turned;
    for (int i = first; i < end; ++i) {
      if (cells[i].tile != Amoeba) continue;
      SetCell(i, Jewel);
      turned.Add(i, width);
    }
    if (turned.count > 0) events.Add(CaveEventKind::AmoebaToJewels, turned.Cell(width));
  }

  // Consume the request, unless the corner assistance wants the turn tried again.
  if (cornerAssist && heroStepsThisTick <= 1) {
    cornerAssist = 0;
  } else if (queuedInput != kNoRequest) {
    input = queuedInput;
    queuedInput = kNoRequest;
  } else {
    input = kNoRequest;
  }
  if (arcade) CountDown(exitReached && !exitBefore);
}

void Cave::CountDown(bool exitThisTick) {
  const int32_t before = timeLeft;
  timeLeft = ArcadeTimeLeft(caveTime, ticksPlayed, level);
  if (exitThisTick) {  // the exit wins over the time running out in the same tick
    score += ArcadeTimeBonus(level, timeLeft);
    return;
  }
  if (exitReached || timeLeft == before) return;
  if (timeLeft > 0) {
    if (timeLeft <= kArcadeLastUnits) events.Add(CaveEventKind::TimeRunningOut, HeroCell());
    return;
  }
  // Out of time: found first, then exploded, so that a blast does not hide a hero next to it.
  std::vector<int> heroes;
  for (int i = width; i < width * (height - 1); ++i) {
    const uint8_t tile = cells[i].tile;
    if (tile == Tunko || tile == TunkoBirth || tile == Entrance) heroes.push_back(i);
  }
  events.Add(CaveEventKind::OutOfTime, heroes.empty() ? HeroCell() : heroes.front());
  for (int cell : heroes) Explode(cell, Explosion);
}

int Cave::HeroCell() const {
  const int x = std::clamp(static_cast<int>(std::lround(heroX)), 0, std::max(width - 1, 0));
  const int y = std::clamp(static_cast<int>(std::lround(heroY)), 0, std::max(height - 1, 0));
  return y * width + x;
}

void Cave::Animate(double ticks) {
  if (ticks == 0.0) return;
  const int end = width * (height - 1);
  if (cells.size() < static_cast<size_t>(width) * height) return;
  for (int i = width; i < end; ++i) {
    CaveCell& cell = cells[i];
    if (cell.dir != kDirNone) {
      cell.shift += ticks;
      if (cell.shift >= 0.0) {
        cell.shift = 0.0;
        cell.clipped = cell.growing = cell.ghostEaten = 0;
      }
      const double period = cell.tile == Boulder ? 360.0 : cell.tile == Jewel ? 90.0 : 0.0;
      if (period > 0.0 && cell.dir == kDirRight)
        cell.angle = Spin(cell.angle, 90.0 * ticks, period);
      if (period > 0.0 && cell.dir == kDirLeft)
        cell.angle = Spin(cell.angle, -90.0 * ticks, period);
    }
    if (cell.ghostDir != kDirNone) {
      cell.ghostShift += ticks;
      if (cell.ghostShift >= 0.0) {
        cell.ghostShift = 0.0;
        cell.ghostDir = kDirNone;
      }
    }
  }
}

void Cave::UpdateHeroPosition() {
  if (cells.size() < static_cast<size_t>(width) * height) return;
  double sumX = 0.0;
  double sumY = 0.0;
  int count = 0;
  for (int i = width; i < width * (height - 1); ++i) {
    const CaveCell& cell = cells[i];
    if (cell.tile != Tunko && cell.tile != Entrance) continue;
    double x = i % width;
    double y = i / width;
    switch (cell.dir) {
      case kDirRight: x += cell.shift; break;
      case kDirLeft: x -= cell.shift; break;
      case kDirUp: y -= cell.shift; break;
      case kDirDown: y += cell.shift; break;
      default: break;
    }
    sumX += x;
    sumY += y;
    ++count;
  }
  if (count == 0) return;
  heroX = sumX / count;
  heroY = sumY / count;
}

void Cave::FillWithJewels() {
  if (cells.size() < static_cast<size_t>(width) * height) return;
  for (int i = width; i < width * (height - 1); ++i) {
    const uint8_t tile = cells[i].tile;
    if (tile != Tunko && tile != Entrance && tile != SteelWall) cells[i].tile = Jewel;
  }
}
