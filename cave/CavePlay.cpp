// The running cave: time into ticks, one tick (the ordered scan with the amoeba and request
// bookkeeping around it), the motion between ticks and the point the camera follows.
#include <cmath>

#include "cave/Cave.h"
#include "cave/CaveRules.h"
#include "platform/core/GameRandom.h"

namespace {

double RandomQuarterTurn() {
  const double r = GameRandom::Next();
  return std::floor(r / GameRandom::kMax * 4.0) * 90.0;
}

// The boulder's roll snapped to the nearest quarter turn, keeping the sign of the turn count.
double NearestQuarterTurn(double angle) {
  const long n = static_cast<long>(std::floor(angle / 90.0 + 0.5));
  return static_cast<double>(n % 4) * 90.0;
}

// Advances a spin by `amount` degrees, kept within [0, period).
double Spin(double angle, double amount, double period) {
  angle += amount;
  if (amount > 0.0 && angle >= period) angle -= period;
  if (amount < 0.0 && angle < 0.0) angle += period;
  return angle;
}

}  // namespace

Cave::Cave() { FillHandlerTable(handlers); }

bool Cave::Advance(double ticks) {
  if (!(ticks <= 1.0)) ticks = 1.0;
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
  const int first = width;
  const int end = width * (height - 1);  // one past the last cell of the inner rows
  if (cells.size() < static_cast<size_t>(width) * height || end <= first) return;

  // Amoeba that reached the limit in the previous tick turns into boulders.
  if (amoebaCount >= amoebaLimit) {
    for (int i = first; i < end; ++i) {
      if (cells[i].tile != Amoeba) continue;
      SetCell(i, Boulder);
      cells[i].angle = RandomQuarterTurn();
    }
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

  for (int i = first; i < end; ++i) {
    CaveCell& cell = cells[i];
    cell.clipped = 0;
    cell.growing = 0;
    cell.ghostEaten = 0;
    cell.ghostDir = kDirNone;
    cell.shift = 0.0;
    if (cell.tile == Boulder) {
      cell.angle = NearestQuarterTurn(cell.angle);
    } else if (cell.tile == Jewel) {
      cell.angle = 0.0;
    }
  }

  for (int i = first; i < end; ++i) {
    const CaveCell& cell = cells[i];
    if (cell.born) continue;
    if (cell.tile == Tunko) {
      RunHeroInRequestProtocol(i);
    } else if (CellHandler handler = handlers[cell.tile < kHandlerSlotCount ? cell.tile : 0]) {
      handler(*this, i);
    }
  }

  input = stepInput;
  queuedInput = stepQueued;
  performedMove = stepPerformed;
  lastDirection = stepLastDirection;

  for (int i = first; i < end; ++i) {
    CaveCell& cell = cells[i];
    cell.born = 0;
    if (cell.landed) cell.landed = cell.falling = 0;
  }

  // An amoeba with no space or earth next to any of its counted cells turns into jewels.
  if (amoebaCount > 0 && amoebaEnclosed) {
    for (int i = first; i < end; ++i) {
      if (cells[i].tile == Amoeba) SetCell(i, Jewel);
    }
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
      if (period > 0.0 && cell.dir == kDirRight) cell.angle = Spin(cell.angle, 90.0 * ticks, period);
      if (period > 0.0 && cell.dir == kDirLeft) cell.angle = Spin(cell.angle, -90.0 * ticks, period);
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
