// The game over of an arcade run and its name entry, as Dear ImGui panels over a dark frame.
#include "app/GameOverScreen.h"

#include <GL/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cstring>

#include "app/ScreenDrawing.h"
#include "platform/core/Logger.h"
#include "platform/window/GlWindow.h"

// Takes a finished arcade run through two phases, told apart by askingName: the name entry, then
// the table. The constructor picks the phase, and a score that does not qualify is finished at
// once under the name "-". Both ways lead through Finish, which hands the record to the high score
// keeper and stores the answer that DrawTable shows. Input and DrawTable raise `leave`, which Next
// turns into a pop of the screen.
GameOverScreen::GameOverScreen(GameWorld& shared, ArcadeRunRecord run)
    : world(shared), record(std::move(run)) {
  // Reads the member `record`, since `run` has already been moved from.
  askingName = world.highScores.Table().Qualifies(record.setSha, record.summary.score);
  if (!askingName) Finish("-");  // kept and checked all the same, never in the table
}

void GameOverScreen::Finish(const std::string& name) {
  if (finishedOnce) return;
  finishedOnce = true;
  // The name has to be in the record before FinishRun receives it.
  record.name = name;
  finished = world.highScores.FinishRun(record, world.cave.caveSetData);
  // From here on Input lets keys leave the screen, and the next Draw shows the table.
  askingName = false;
  Logger::Instance().Info("Run %s: %s%s", RunFileName(record.runId).c_str(),
                          finished.checked ? "checked" : "not checked",
                          finished.place > 0 ? ", in the high scores" : "");
}

void GameOverScreen::Input(ActionInput& actions) {
  GlWindow& window = GlWindow::Instance();
  window.TakeMouseEvents();  // the panels read the mouse from their own events
  if (askingName) {          // the panel's text field and grid take the keys; Return is read there
    // The presses are taken and dropped, so the Return that ends the name is not left over to
    // close the table.
    actions.Take(Action::MenuAccept);
    actions.Take(Action::Confirm);
    return;
  }
  if (actions.Take(Action::MenuAccept) || actions.Take(Action::MenuBack) ||
      actions.Take(Action::Confirm) || actions.Take(Action::Back)) {
    leave = true;
  }
}

void GameOverScreen::DrawNameEntry() {
  ImGui::TextUnformatted("A place in the high scores! Your name:");
  if (focusName) {
    // Asked for only once: repeated every frame, it would pull the focus back from the grid to the
    // text field.
    ImGui::SetKeyboardFocusHere();
    focusName = false;
  }
  // The field is refilled from `entry` every frame, so letters picked in the grid show up in it.
  std::snprintf(typed, sizeof typed, "%s", entry.name.c_str());
  const bool entered =
      ImGui::InputText("##name", typed, kRunNameLength + 1, ImGuiInputTextFlags_EnterReturnsTrue);
  // The name is rebuilt through Type, so keyboard text passes the same rules as a grid letter.
  entry.name.clear();
  entry.Type(typed);
  // The letter grid, for the mouse and the pad.
  const char* grid = RunNameEntry::kGrid;
  for (size_t i = 0; i < std::strlen(grid); ++i) {
    // Ten buttons to a row: indices 0, 10 and 20 skip SameLine and so begin a new line.
    if (i % 10 != 0) ImGui::SameLine();
    // A space is shown as an underscore, but the click below types the space itself.
    const char label[2] = {grid[i] == ' ' ? '_' : grid[i], '\0'};
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::Button(label, ImVec2(ImGui::GetFrameHeight() * 1.4f, 0))) {
      entry.Type(std::string(1, grid[i]));
    }
    ImGui::PopID();
  }
  if (ImGui::Button("Delete")) entry.Delete();
  ImGui::SameLine();
  // Return ends the name wherever the focus is, also after a click on the grid.
  const bool returnKey = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false);
  // The button stands first in the condition, so it is drawn even when Return already ended the
  // name. The table waits for the next Draw, so DrawTable does not see this same key press.
  if (ImGui::Button("Done") || entered || returnKey) Finish(entry.Final());
}

void GameOverScreen::DrawTable() {
  const std::vector<HighScoreEntry>& table = world.highScores.Table().Table(record.setSha);
  if (!finished.checked) {
    ImGui::TextWrapped("The run did not check out and is not in the table: %s",
                       finished.reasons.empty() ? "" : finished.reasons[0].c_str());
  }
  if (ImGui::BeginTable("scores", 6, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH)) {
    for (const char* heading : {"", "Name", "Score", "Caves", "From", "Reached"}) {
      ImGui::TableSetupColumn(heading);
    }
    ImGui::TableHeadersRow();
    for (size_t i = 0; i < table.size(); ++i) {
      const HighScoreEntry& e = table[i];
      // Matched by run id, as names and scores can repeat; a run that is not in the table marks no
      // row.
      const bool ours = e.runId == record.runId;
      ImGui::TableNextRow();
      if (ours) {
        ImGui::TableSetBgColor(ImGuiTableBgTarget_RowBg0, ImGui::GetColorU32(ImGuiCol_Header));
      }
      ImGui::TableNextColumn();
      ImGui::Text("%zu.", i + 1);
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(e.name.c_str());
      ImGui::TableNextColumn();
      ImGui::Text("%d", e.summary.score);
      ImGui::TableNextColumn();
      ImGui::Text("%d", e.summary.cavesFinished);
      ImGui::TableNextColumn();
      ImGui::Text("%s", CaveAndLevel(e.summary.startCave, e.summary.startLevel).c_str());
      ImGui::TableNextColumn();
      ImGui::Text("%s", CaveAndLevel(e.summary.reachedCave, e.summary.reachedLevel).c_str());
    }
    ImGui::EndTable();
  }
  if (table.empty()) ImGui::TextUnformatted("No runs in the table yet.");
  ImGui::Spacing();
  if (ImGui::Button("Back")) leave = true;
  // Applies to the item drawn last, so it must directly follow the Back button.
  ImGui::SetItemDefaultFocus();  // the pad's A takes it
  if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) ||
      ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) {
    leave = true;
  }
}

void GameOverScreen::Draw() {
  glClearColor(0.02f, 0.02f, 0.05f, 0.0f);
  ClearFrame();
  GlWindow& window = GlWindow::Instance();
  world.ui.BeginFrame(&window.gamepad);
  const ImGuiViewport* view = ImGui::GetMainViewport();
  // The pivot of 0.5 puts the panel's middle on the view's middle, at 320, 240 in a 640 by 480
  // view. It is set every frame because the panel resizes itself to its contents.
  ImGui::SetNextWindowPos(ImVec2(view->Size.x * 0.5f, view->Size.y * 0.5f), ImGuiCond_Always,
                          ImVec2(0.5f, 0.5f));
  ImGui::Begin(
      "Game over", nullptr,
      ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove);
  const RunSummary& s = record.summary;
  ImGui::Text("GAME OVER%s", record.quit ? " (run left)" : "");
  ImGui::Text("Score %d   Caves finished %d   Cave reached %s", s.score, s.cavesFinished,
              CaveAndLevel(s.reachedCave, s.reachedLevel).c_str());
  ImGui::Separator();
  if (askingName) {
    DrawNameEntry();
  } else {
    DrawTable();
  }
  ImGui::End();
  world.ui.EndFrame();
}

ScreenChange GameOverScreen::Next() {
  if (!leave) return ScreenChange::Stay();
  // Cleared before the pop is returned, so one request gives one pop.
  leave = false;
  return ScreenChange::Pop(true);
}
