// The menus' panels.
#include "app/screens/MenuPanels.h"

#include <imgui.h>

#include <algorithm>

#include "ui/TextFit.h"

namespace {

// Draws the menus' windows anew each frame and reports clicks as return values, leaving it to the
// caller to act on them. The panels share BeginPanel for place and size, Heading for the title,
// and ChoosableRow for rows whose choice lives in a MenuList, which the pointer may move during
// drawing. The cave grid takes its chooser as const and only reports the cell clicked. Clicks are
// kept in a local until the end, because ImGui needs its Begin, table, style and ID calls closed
// in order before a panel returns.
constexpr ImGuiWindowFlags kPanelFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav;
const ImVec4 kHeading{0.95f, 0.75f, 0.30f, 1.0f};    // the lamp's amber
const ImVec4 kRecordMark{0.45f, 0.95f, 1.0f, 1.0f};  // a jewel's cyan
const ImVec4 kDim{0.60f, 0.63f, 0.72f, 1.0f};
const ImVec4 kChosenHovered{0.62f, 0.45f, 0.15f, 0.95f};
// With an alpha of 0 the hover highlight of a row that is not chosen draws nothing.
const ImVec4 kUnlit{0.0f, 0.0f, 0.0f, 0.0f};

// One highlight only: the choice. The row under the pointer is not lit apart from it (moving the
// pointer over a row makes it the choice), so Return always takes the row that is lit.
void PushOnlyChoiceLit(bool chosen) {
  ImGui::PushStyleColor(ImGuiCol_HeaderHovered, chosen ? kChosenHovered : kUnlit);
  ImGui::PushStyleColor(ImGuiCol_HeaderActive, chosen ? kChosenHovered : kUnlit);
}
void PopOnlyChoiceLit() {
  // The count must equal the number of colours pushed by PushOnlyChoiceLit, or ImGui's style stack
  // goes out of step.
  ImGui::PopStyleColor(2);
}

// A table cell's text shortened to the cell's width, so that it never runs into the next one.
std::string FitCell(const std::string& text) {
  // Inside a table the available width is that of the current cell, so the column must be set
  // before this is called.
  return ElideToWidth(text, ImGui::GetContentRegionAvail().x, PanelTextWidth);
}

std::string FitLabel(const std::string& label) {
  return ElideLabelToWidth(label, ImGui::GetContentRegionAvail().x, PanelTextWidth);
}

void CellText(const std::string& text) {
  ImGui::TextUnformatted(FitCell(text).c_str());
}

bool BeginPanel(const char* id, const PanelPlace& place) {
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  const float width = screen.x * place.widthFraction;
  // Half of the width left over goes on each side: in a window 1000 wide, a fraction of 0.70 gives
  // a panel 700 wide that starts at 150.
  ImGui::SetNextWindowPos(ImVec2((screen.x - width) * 0.5f, screen.y * place.topFraction));
  // A height of 0 makes ImGui fit the window to its contents.
  ImGui::SetNextWindowSize(ImVec2(width, screen.y * place.heightFraction));
  ImGui::SetNextWindowBgAlpha(0.97f);  // a panel over another panel hides it
  // ImGui wants End even when Begin returns false, which is why the panels call it outside their
  // if.
  return ImGui::Begin(id, nullptr, kPanelFlags);
}

// A line of hints or notes in the dim colour, wrapped at the panel's edge.
void Hint(const std::string& text, const ImVec4& colour = kDim) {
  ImGui::PushStyleColor(ImGuiCol_Text, colour);
  // The text goes through "%s" so that a percent sign in a path or message is not read as a
  // format.
  ImGui::TextWrapped("%s", text.c_str());
  ImGui::PopStyleColor();
}

void Heading(const char* text) {
  ImGui::PushStyleColor(ImGuiCol_Text, kHeading);
  ImGui::SetWindowFontScale(1.3f);
  ImGui::TextUnformatted(text);
  // The scale belongs to the window, so it is set back here or the rows below would be enlarged
  // too.
  ImGui::SetWindowFontScale(1.0f);
  ImGui::PopStyleColor();
  ImGui::Separator();
}

// The mouse chooses what it moves over, never what it merely rests on, so that the keys keep the
// choice they made while the pointer stands still.
bool PointerMoved() {
  const ImVec2 delta = ImGui::GetIO().MouseDelta;
  return delta.x != 0.0f || delta.y != 0.0f;
}

// A row that is lit while chosen; a click returns true, moving over it chooses it.
bool ChoosableRow(const char* label, bool chosen, MenuList& list, int index) {
  // The index goes into the ID, so rows with equal labels still count as separate items for ImGui.
  ImGui::PushID(index);
  PushOnlyChoiceLit(chosen);
  const bool clicked = ImGui::Selectable(label, chosen, ImGuiSelectableFlags_SpanAllColumns);
  PopOnlyChoiceLit();
  if (ImGui::IsItemHovered() && PointerMoved()) list.Point(index);
  // While the pointer is outside the window the chosen row is kept in the middle of the view, so
  // the keys can't move it out of sight. With the pointer inside, scrolling is left to the mouse,
  // as this would pull the view back every frame.
  if (chosen && !ImGui::IsWindowHovered()) ImGui::SetScrollHereY(0.5f);
  ImGui::PopID();
  return clicked;
}

bool BackButton() {
  ImGui::Spacing();
  return ImGui::Button("Back");
}

}  // namespace

int MenuPanel(const char* title, MenuList& list, const PanelPlace& place) {
  int clicked = -1;
  if (BeginPanel(title, place)) {
    Heading(title);
    for (int i = 0; i < list.Size(); ++i) {
      // The click is noted and the loop runs on, so the remaining rows are still drawn in this
      // frame.
      if (ChoosableRow(list.Label(i).c_str(), i == list.Chosen(), list, i)) clicked = i;
    }
  }
  ImGui::End();
  return clicked;
}

void DimBehindPanels() {
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  // The background list lies behind all ImGui windows, so the panels stay bright. An alpha of 120
  // out of 255 covers what is behind with about 47 percent black.
  ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0.0f, 0.0f), screen, IM_COL32(0, 0, 0, 120));
}

void TitleBanner(const char* name, const char* line) {
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos(ImVec2(0.0f, screen.y * 0.08f));
  ImGui::SetNextWindowSize(ImVec2(screen.x, 0.0f));
  ImGui::SetNextWindowBgAlpha(0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  // NoInputs lets the pointer through to whatever lies under this window, which is as wide as the
  // screen. The border size is read by Begin, so it can be popped right after.
  const bool shown = ImGui::Begin("##title", nullptr, kPanelFlags | ImGuiWindowFlags_NoInputs);
  ImGui::PopStyleVar();
  if (shown) {
    ImGui::SetWindowFontScale(4.0f);
    // CalcTextSize measures at the current font scale, so the scale must be set before the width
    // is taken, here and for the smaller line below.
    const float nameWidth = ImGui::CalcTextSize(name).x;
    ImGui::SetCursorPosX((screen.x - nameWidth) * 0.5f);
    ImGui::TextColored(kHeading, "%s", name);
    ImGui::SetWindowFontScale(1.0f);
    const float lineWidth = ImGui::CalcTextSize(line).x;
    ImGui::SetCursorPosX((screen.x - lineWidth) * 0.5f);
    ImGui::TextColored(kDim, "%s", line);
  }
  ImGui::End();
}

CaveGridClick CaveGridPanel(const CaveChooser& chooser, const std::vector<CaveRow>& rows,
                            const std::string& setName) {
  CaveGridClick click;
  if (BeginPanel("Choose a cave", {0.80f, 0.06f, 0.88f})) {
    Heading(("Choose a cave - " + setName).c_str());
    Hint(
        "Arrows: cave and level   Return: play   D: watch the solution   Escape: back   "
        "(* finished by a played attempt)");
    // Leaves one and a half button rows free under the scrolling table for the two buttons.
    const float tableHeight =
        ImGui::GetContentRegionAvail().y - ImGui::GetFrameHeightWithSpacing() * 1.5f;
    if (ImGui::BeginTable(
            "caves", 1 + CaveChooser::kLevels,
            ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY | ImGuiTableFlags_BordersInnerV,
            ImVec2(0.0f, tableHeight))) {
      // Keeps the header row in view while the caves scroll; no column is frozen.
      ImGui::TableSetupScrollFreeze(0, 1);
      ImGui::TableSetupColumn("Cave", ImGuiTableColumnFlags_WidthStretch, 1.6f);
      for (int level = 0; level < CaveChooser::kLevels; ++level) {
        ImGui::TableSetupColumn(("Level " + std::to_string(level + 1)).c_str(),
                                ImGuiTableColumnFlags_WidthStretch, 1.0f);
      }
      ImGui::TableHeadersRow();
      for (int cave = 0; cave < static_cast<int>(rows.size()) && cave < CaveChooser::kCaves;
           ++cave) {
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        CellText(std::string(1, static_cast<char>('A' + cave)) + "  " + rows[cave].name);
        for (int level = 0; level < CaveChooser::kLevels; ++level) {
          ImGui::TableSetColumnIndex(1 + level);
          const bool chosen = cave == chooser.Cave() && level == chooser.Level();
          // ImGui hides what follows "##" but uses it for the ID, which keeps cells with the same
          // text apart: cave 2, level 3 ends in "##13".
          const std::string label =
              CaveLevelText(rows[cave].levels[level]) + "##" + std::to_string(cave * 5 + level);
          PushOnlyChoiceLit(chosen);
          const bool clicked = ImGui::Selectable(label.c_str(), chosen);
          PopOnlyChoiceLit();
          if (clicked) {
            click.caveIndex = cave;
            click.level = level;
          }
          if (chosen && !ImGui::IsWindowHovered()) ImGui::SetScrollHereY(0.5f);
        }
      }
      ImGui::EndTable();
    }
    click.watch = ImGui::Button("Watch the solution");
    ImGui::SameLine();
    click.back = ImGui::Button("Back");
  }
  ImGui::End();
  return click;
}

OptionsClick OptionsPanel(OptionsModel& options, const std::string& failure) {
  OptionsClick click;
  if (BeginPanel("Options", {0.46f, 0.10f, 0.0f})) {
    Heading("Options");
    Hint("Left and right change a value; Return on a key waits for the new key.");
    if (ImGui::BeginTable("options", 2, ImGuiTableFlags_RowBg)) {
      ImGui::TableSetupColumn("entry", ImGuiTableColumnFlags_WidthStretch, 1.0f);
      ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch, 1.2f);
      for (int i = 0; i < options.Entries(); ++i) {
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        const bool chosen = i == options.List().Chosen();
        // The row's selectable spans both columns, so a click on the value counts as a click on
        // the entry.
        if (ChoosableRow(FitLabel(options.EntryLabel(i)).c_str(), chosen, options.List(), i)) {
          click.entry = i;
        }
        ImGui::TableSetColumnIndex(1);
        CellText(options.EntryValue(i));
      }
      ImGui::EndTable();
    }
    // A refusal from the model and a failed save are separate texts, and both can show at once.
    if (!options.Message().empty()) Hint(options.Message(), kHeading);
    if (!failure.empty()) Hint("Not saved: " + failure, kHeading);
    Hint("Saved into gx.cfg at once; the window size counts from the next start.");
  }
  ImGui::End();
  return click;
}

bool SummaryPanel(const SummaryText& text) {
  bool goOn = false;
  if (BeginPanel("Summary", {0.36f, 0.24f, 0.0f})) {
    Heading(text.title.c_str());
    if (ImGui::BeginTable("summary", 2)) {
      for (const SummaryRow& row : text.rows) {
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        ImGui::TextUnformatted(row.label.c_str());
        ImGui::TableSetColumnIndex(1);
        if (row.newRecord) {
          ImGui::TextColored(kRecordMark, "%s  * new record", row.value.c_str());
        } else {
          ImGui::TextUnformatted(row.value.c_str());
        }
      }
      ImGui::EndTable();
    }
    if (!text.note.empty()) Hint(text.note);
    ImGui::Spacing();
    goOn = ImGui::Button("Go on (Return)");
  }
  ImGui::End();
  return goOn;
}

bool TextPanel(const char* title, const std::vector<std::string>& lines, const PanelPlace& place) {
  bool back = false;
  if (BeginPanel(title, place)) {
    Heading(title);
    for (const std::string& line : lines) {
      if (line.empty()) {
        ImGui::Spacing();
      } else if (line[0] == '#') {
        // A leading '#' marks a heading and is skipped when drawn, so "#Keys" shows as "Keys".
        // Empty lines were handled first, so there is a first character to test.
        ImGui::TextColored(kHeading, "%s", line.c_str() + 1);
      } else {
        ImGui::TextUnformatted(line.c_str());
      }
    }
    back = BackButton();
  }
  ImGui::End();
  return back;
}

int TablePanel(const char* title, const std::vector<std::vector<std::string>>& rows, MenuList& list,
               const PanelPlace& place) {
  int clicked = -1;
  if (BeginPanel(title, place)) {
    Heading(title);
    // The header row sets the number of columns; without any rows 1 stands in, and the table is
    // not drawn.
    const int columns = rows.empty() ? 1 : static_cast<int>(rows[0].size());
    // The floor of 40 applied to this below matters because ImGui reads a height of zero or less
    // as a distance from the bottom edge, not as a size.
    const float height =
        ImGui::GetContentRegionAvail().y - ImGui::GetFrameHeightWithSpacing() * 1.5f;
    if (rows.size() <= 1) {
      ImGui::TextColored(kDim, "Nothing here yet.");
    } else if (ImGui::BeginTable("rows", columns, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY,
                                 ImVec2(0.0f, std::max(height, 40.0f)))) {
      ImGui::TableSetupScrollFreeze(0, 1);
      for (const std::string& header : rows[0]) ImGui::TableSetupColumn(header.c_str());
      ImGui::TableHeadersRow();
      for (size_t r = 1; r < rows.size(); ++r) {
        // The header takes row 0, so row 1 is entry 0 of the list, and the index returned counts
        // without the header.
        const int index = static_cast<int>(r) - 1;
        ImGui::TableNextRow();
        // A row shorter than the header leaves its last cells blank, and cells beyond the header's
        // count are not drawn.
        for (int c = 0; c < columns && c < static_cast<int>(rows[r].size()); ++c) {
          ImGui::TableSetColumnIndex(c);
          if (c == 0) {
            // Only the first cell is a selectable; it spans the row, so one item takes the clicks
            // for all its columns.
            if (ChoosableRow(FitLabel(rows[r][0]).c_str(), index == list.Chosen(), list, index)) {
              clicked = index;
            }
          } else {
            CellText(rows[r][c]);
          }
        }
      }
      ImGui::EndTable();
    }
    // -2 keeps "Back" apart from both -1 for no click and the row indices, which start at 0.
    if (BackButton()) clicked = -2;
  }
  ImGui::End();
  return clicked;
}
