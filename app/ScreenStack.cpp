// The screen stack: which screen takes the frame's input, which ones are drawn, and the changes.
#include "app/ScreenStack.h"

#include <cassert>
#include <utility>

namespace {

// A change at once may lead to another at once; a frame hands its input on this often at most.
constexpr int kMaxChangesAtOnce = 8;

}  // namespace

void ScreenStack::Push(std::unique_ptr<Screen> screen) {
  assert(screen != nullptr && "push a screen that exists");
  screens.push_back(std::move(screen));
}

bool ScreenStack::Apply(ScreenChange change, ActionInput& actions) {
  switch (change.kind) {
    case ScreenChange::Kind::Stay: return false;
    case ScreenChange::Kind::Quit: return true;
    case ScreenChange::Kind::Push: Push(std::move(change.pushed)); break;
    case ScreenChange::Kind::Pop:
      screens.pop_back();
      if (!screens.empty()) screens.back()->Revealed();
      break;
  }
  // The key that changed the screen must not act again on the one it led to.
  actions.UseUpTaken();
  return false;
}

void ScreenStack::RunFrame(ActionInput& actions, double deltaMs) {
  for (int changes = 0; !screens.empty(); ++changes) {
    screens.back()->Input(actions);
    ScreenChange change = screens.back()->Next();
    if (change.kind == ScreenChange::Kind::Stay) break;
    if (!change.thisFrame || change.kind == ScreenChange::Kind::Quit ||
        changes + 1 == kMaxChangesAtOnce) {
      pending = std::move(change);
      break;
    }
    Apply(std::move(change), actions);
  }
  if (screens.empty()) return;
  screens.back()->Update(deltaMs);
  size_t lowest = screens.size() - 1;
  while (lowest > 0 && screens[lowest]->Overlay()) --lowest;
  for (size_t i = lowest; i < screens.size(); ++i) screens[i]->Draw();
}

bool ScreenStack::EndFrame(ActionInput& actions) {
  ScreenChange change = std::move(pending);
  pending = {};
  if (change.kind == ScreenChange::Kind::Stay && !screens.empty()) change = screens.back()->Next();
  const bool quit = Apply(std::move(change), actions);
  return quit || screens.empty();
}
