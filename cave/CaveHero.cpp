// The hero: its step on each tick (dig, collect, push, exit, snap, corner assistance, the
// queued request) and the frame's request update that feeds it.
#include <cmath>

#include "cave/Cave.h"
#include "platform/core/GameRandom.h"

namespace {

bool PushSucceeds() {
  const double r = GameRandom::Next();
  // Truncation makes the lowest eighth succeed: a draw at 0.12 of kMax gives 0.96, so 0, while
  // 0.125 gives 1 and fails.
  return static_cast<int>(r / GameRandom::kMax * 8.0) == 0;  // one chance in eight
}

}  // namespace

// Tries the request in a fixed order: enter the cell, push a boulder, slip round a corner, then
// fall back on the queued request.
void Cave::HeroStep(int p) {
  const int d = RequestDirection(input);
  const int snap = input & kSnapFlag;
  const int t = p + directionOffsets[d];
  if (!InGrid(t)) return;
  if (d != kDirNone) {
    if (CanTunkoEnter(t)) {
      performedMove = input;
      HeroEnter(p, d, snap != 0);
    } else if (cells[t].tile == Boulder && !cells[t].falling && d != kDirUp &&
               IsSpace(t + directionOffsets[d])) {
      // Set before the draw, so a failed push still counts as performed when UpdateRequest looks
      // at it.
      performedMove = input;
      if (PushSucceeds()) {
        // The boulder goes first to free the cell the hero then takes.
        MoveCell(t, d);
        events.Add(CaveEventKind::BoulderPushed, t + directionOffsets[d]);
        if (!snap) MoveCell(p, d);
      }
    } else {
      const int a = lastDirection;
      // Say the hero last went right and up is blocked: at width 40 and p = 100, cells 101 and 61
      // must both be enterable. It steps to 101, and cornerAssist makes Tick keep the request for
      // up.
      if (a != kDirNone && a != d && CanTunkoEnter(p + directionOffsets[a]) &&
          CanTunkoEnter(p + directionOffsets[a] + directionOffsets[d])) {
        performedMove = a;
        HeroEnter(p, a, false);
        cornerAssist = 1;
      } else {
        input = snap | queuedInput;
        // Emptying the queue ends the recursion: once the queued request is blocked too, the next
        // call has no direction.
        queuedInput = kNoRequest;
        HeroStep(p);
      }
    }
  }
  cells[p].dir = kDirNone;
  lastDirection = d;
}

void Cave::HeroEnter(int p, int direction, bool snap) {
  const int t = p + directionOffsets[direction];
  if (!InGrid(p) || !InGrid(t)) return;
  CaveCell& target = cells[t];
  if (target.tile == Jewel) {
    jewelsCollected += 1;
    target.tile = Space;  // a collected jewel leaves no ghost
    // The count is already raised, so with 12 needed the 12th jewel still pays jewelValue and the
    // 13th is the first to pay extraJewelValue.
    score += jewelsCollected > jewelsNeeded ? extraJewelValue : jewelValue;
    events.Add(CaveEventKind::JewelCollected, t);
    if (jewelsCollected == jewelsNeeded) events.Add(CaveEventKind::ExitOpened, ExitCell(t));
  } else if (target.tile == Earth) {
    events.Add(CaveEventKind::EarthDug, t);
  }
  if (target.tile == Exit) {
    exitReached = 1;
    events.Add(CaveEventKind::CaveLeft, t);
  }
  MoveCell(p, direction);
  // A snap is a move taken back: the hero returns to p and the target is left empty.
  if (snap) {
    cells[p].tile = Tunko;
    SetCell(t, Space);
  }
}

void Cave::UpdateRequest(int request) {
  const int direction = RequestDirection(request);
  const int snap = request & kSnapFlag;
  request = direction | snap;
  if (direction == kDirNone && !snap) {
    const bool moved = RequestDirection(performedMove) != kDirNone;
    // On release, a move not yet performed stays pending, so a short tap between two ticks is not
    // lost.
    if (moved && !(performedMove & kSnapFlag)) input = queuedInput = kNoRequest;
    return;
  }
  const int inputDirection = RequestDirection(input);
  if (inputDirection == kDirNone || inputDirection == RequestDirection(performedMove)) {
    input = request;
  } else if (queuedInput == kNoRequest && inputDirection != direction) {
    // The queue holds one request: with up pending, right is queued and a later down is dropped.
    queuedInput = request;
  }
}

int Cave::ExitCell(int fallback) const {
  for (int i = 0; i < width * height && InGrid(i); ++i) {
    if (cells[i].tile == Exit) return i;
  }
  return fallback;
}
