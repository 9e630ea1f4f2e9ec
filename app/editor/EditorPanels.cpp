// The editor's panels: one fixed window per part of the layout, values as sliders with steps of
// 1 and 10 both ways, the mouse wheel and typed entry (Ctrl+click), and a change committed once
// when a drag or a typed value ends, so that one drag is one step of undo.
#include "app/editor/EditorPanels.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ui/TextFit.h"

namespace {

// Each frame DrawEditorPanels builds a short-lived Panels object, which submits the windows to
// Dear ImGui and turns what the player does into EditorCommand entries. The editor is read through
// a const reference, so a command takes effect only once the caller applies the returned list, and
// the frame's widgets show the state from before it. Value and ElementChoice report an edit to the
// method that called them, which adds the command. State that must outlive the frame, such as a
// slider's running value or the selection last shown, sits in ImGui's window storage.
constexpr ImGuiWindowFlags kFixedWindow =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
const ImVec4 kBrokenColour{1.0f, 0.45f, 0.35f, 1.0f};
const ImVec4 kWarningColour{1.0f, 0.78f, 0.35f, 1.0f};
const ImVec4 kHeadingColour{0.95f, 0.85f, 0.55f, 1.0f};

// Both numbers are passed whatever the format uses; printf ignores surplus arguments, so "L%d"
// works with `b` left at 0. The format may hold int conversions only, and a result over 63
// characters is cut.
std::string Format(const char* format, int a, int b = 0) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// Position and size are set again each frame, so the window follows the layout when that changes.
// The name is the window's identity in ImGui and must differ between parts. The caller must call
// ImGui::End, whatever Begin returned.
void BeginFixed(const char* name, const EditorRect& rect) {
  ImGui::SetNextWindowPos(ImVec2(static_cast<float>(rect.left), static_cast<float>(rect.top)));
  ImGui::SetNextWindowSize(
      ImVec2(static_cast<float>(rect.Width()), static_cast<float>(rect.Height())));
  ImGui::Begin(name, nullptr, kFixedWindow);
}

// The hints at the bottom right, the most needed first: those that do not fit the width left are
// dropped (at 1280x720 not all of them do).
const std::vector<std::string> kHints = {"F4/Esc: close",    "click: place",
                                         "drag: line, rect", "wheel: zoom",
                                         "middle drag: pan", "right click: who drew it"};

const char* const kDirectionNames[8] = {"up",   "up-right",  "right", "down-right",
                                        "down", "down-left", "left",  "up-left"};

// How a slider writes the operand: directions by name, the slime mask in hex.
const char* ParamFormat(EditorParam param, int value) {
  // SliderInt takes the result as its format, and a name without a percent sign is shown as it
  // stands. A value outside 0..7 would index past the names, so it falls through to "%d".
  if (param == EditorParam::Direction && value >= 0 && value < 8) return kDirectionNames[value];
  if (param == EditorParam::Mask) return "0x%02X";
  return "%d";
}

// A cave's name is written between quotes in its source: a quote cannot be typed into it.
int NoQuote(ImGuiInputTextCallbackData* data) {
  // ImGui drops the typed character when the filter returns 1 and keeps it when it returns 0.
  return data->EventChar == '"' ? 1 : 0;
}

void Heading(const char* text) {
  ImGui::TextColored(kHeadingColour, "%s", text);
}

// Holds references to the editor and the solver view, so both must outlive it. It serves one
// frame: `commands` is not cleared, and a second Draw would return the first one's commands again.
class Panels {
 public:
  // Pixel sizes in this class are written for a font of 20 and go through Px: at a font size of 30
  // the scale is 1.5 and Px(58) gives 87. GetFontSize needs a running ImGui frame, so the object
  // cannot be built before one.
  Panels(const CaveEditor& shown, const EditorSolverView& search)
      : editor(shown), solver(search), scale(ImGui::GetFontSize() / 20.0f) {}

  // Commands collect in the order of these calls, so one from the top bar stands before one from
  // the palette in the same frame.
  std::vector<EditorCommand> Draw() {
    TopBar();
    Palette();
    Panel();
    Status();
    return commands;
  }

 private:
  // What `arg` and `value` mean depends on the action: Param and Field carry which one and its new
  // value, FillElement the slot and the element, Level and Object a zero-based index, and Name
  // only the text.
  void Add(EditorAction action, int arg = 0, int value = 0, std::string text = {}) {
    commands.emplace_back(action, arg, value, std::move(text));
  }
  float Px(float pixels) const { return pixels * scale; }

  // ---- A value: - 10, - 1, a slider, + 1, + 10 --------------------------------------------
  // Returns true with `out` set when the player changed it this frame.
  bool Value(const char* id, int current, int low, int high, int& out, const char* format = "%d") {
    // The button and slider labels are the same in each row; the pushed id keeps their ImGui IDs
    // apart.
    ImGui::PushID(id);
    bool changed = false;
    int wanted = current;
    const float pad = ImGui::GetStyle().FramePadding.x * 2.0f, gap = Px(2);
    const float wide = ImGui::CalcTextSize("+10").x + pad,
                narrow = ImGui::CalcTextSize("+1").x + pad;
    // A held button fires again and again, each time as a command of its own. Every step counts
    // from `current`, so the value moves on only after the caller has applied the step before.
    ImGui::PushButtonRepeat(true);
    if (ImGui::Button("-10", ImVec2(wide, 0))) wanted = current - 10, changed = true;
    ImGui::SameLine(0, gap);
    if (ImGui::Button("-1", ImVec2(narrow, 0))) wanted = current - 1, changed = true;
    ImGui::SameLine(0, gap);
    ImGui::PopButtonRepeat();
    // The two left buttons are already placed, so what remains is shared with the two on the right
    // and their gaps. With 200 left, buttons of 40 and 30 and a gap of 2, the slider gets 200 - 40
    // - 30 - 4 = 126; it does not shrink below Px(40).
    ImGui::SetNextItemWidth(
        std::max(Px(40), ImGui::GetContentRegionAvail().x - wide - narrow - 2 * gap));
    // While a drag or typed entry lasts the slider shows its own value; the change is one
    // command when it ends.
    ImGuiStorage* storage = ImGui::GetStateStorage();
    // Two storage entries per slider: `key` holds the number it shows, `key + 1` whether it was
    // active in the last frame.
    const ImGuiID key = ImGui::GetID("slider");
    // The editor still has the old value during a drag, so the slider must be fed its own number
    // or it would jump back. When it was idle it starts from `current`, which lets an undo or
    // another selection show at once.
    int shown = storage->GetBool(key + 1) ? storage->GetInt(key, current) : current;
    // Without AlwaysClamp a number typed after Ctrl+click could lie outside low..high.
    ImGui::SliderInt("##slider", &shown, low, high, format, ImGuiSliderFlags_AlwaysClamp);
    const bool active = ImGui::IsItemActive();
    storage->SetBool(key + 1, active);
    storage->SetInt(key, shown);
    // On the frame of release the flag read above is still the last frame's, so `shown` holds the
    // dragged number. Dragging from 10 to 40 returns false until release and then gives 40 once.
    // The test concerns the last item, so no other widget may come between it and the slider.
    if (ImGui::IsItemDeactivatedAfterEdit()) wanted = shown, changed = true;
    if (ImGui::IsItemHovered() && !active) {
      const float wheel = ImGui::GetIO().MouseWheel;
      // Only the wheel's direction counts, not its amount: a delta of 3 still moves by 1, or by 10
      // with Shift.
      if (wheel != 0.0f) {
        const int by = ImGui::GetIO().KeyShift ? 10 : 1;
        wanted = current + (wheel > 0 ? by : -by);
        changed = true;
      }
      ImGui::SetTooltip("drag, wheel (Shift: 10), or Ctrl+click and type");
    }
    ImGui::PushButtonRepeat(true);
    ImGui::SameLine(0, gap);
    if (ImGui::Button("+1", ImVec2(narrow, 0))) wanted = current + 1, changed = true;
    ImGui::SameLine(0, gap);
    if (ImGui::Button("+10", ImVec2(wide, 0))) wanted = current + 10, changed = true;
    ImGui::PopButtonRepeat();
    ImGui::PopID();
    // Steps may overshoot: 250 + 10 in 0..255 becomes 255. At 255 a further step clamps back to
    // the current value and the method returns false, so no command without effect is added.
    out = std::clamp(wanted, low, high);
    return changed && out != current;
  }

  // An element code, chosen by name; the tooltip says what it does.
  bool ElementChoice(const char* id, int current, int& out) {
    bool changed = false;
    // BeginCombo is true only while the list is open, and EndCombo may be called only then.
    if (ImGui::BeginCombo(id, EditorElementName(current).c_str())) {
      for (const EditorElement& e : EditorElements()) {
        // Picking the element already set leaves `changed` false, so the caller adds no command.
        if (ImGui::Selectable(e.name, e.code == current)) out = e.code, changed = e.code != current;
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", EditorElementHelp(e.code));
      }
      ImGui::EndCombo();
    }
    return changed;
  }

  void Label(const char* text) {
    // Lowers the text to the baseline of the framed widget that follows. SameLine then gets an
    // offset from the left edge, not a gap, so the widgets line up in one column whatever the
    // label's length.
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(text);
    ImGui::SameLine(ImGui::GetCursorStartPos().x + Px(kLabelWidth));
  }
  static constexpr float kLabelWidth = 100.0f;

  // ---- The parts ------------------------------------------------------------------------
  void TopBar() {
    BeginFixed("editor top bar", editor.Layout().topBar);
    const CaveEditModel& model = editor.model;
    ImGui::AlignTextToFramePadding();
    ImGui::Text("EDITOR  cave %c \"%s\"  level %d%s", 'A' + model.CaveIndex(), model.Name().c_str(),
                editor.Level() + 1, model.Modified() ? "  (unsaved)" : "");
    // The buttons and levels start this far from the right edge: 220 + 248 + 60 = 528 at scale 1,
    // so at 752 in a window 1280 wide.
    const float buttons = Px(5 * 44 + 4 * 62 + 60);
    ImGui::SameLine(std::max(ImGui::GetCursorPosX() + Px(12), ImGui::GetWindowWidth() - buttons));
    if (ImGui::Button("Undo", ImVec2(Px(58), 0))) Add(EditorAction::Undo);
    ImGui::SameLine();
    if (ImGui::Button("Redo", ImVec2(Px(58), 0))) Add(EditorAction::Redo);
    ImGui::SameLine();
    if (ImGui::Button("Save", ImVec2(Px(58), 0))) Add(EditorAction::Save);
    ImGui::SameLine();
    if (ImGui::Button("Play", ImVec2(Px(58), 0))) Add(EditorAction::TestPlay);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("test play (P); Escape comes back");
    for (int l = 0; l < static_cast<int>(kCaveLevels); ++l) {
      // A spacing of -1 is ImGui's default; only the first level has the wider gap that sets the
      // levels off from the buttons.
      ImGui::SameLine(0, l == 0 ? Px(24) : -1.0f);
      const std::string name = Format("L%d", l + 1);
      // The label counts from 1 and the command from 0: "L1" sends 0. The width is given because a
      // Selectable otherwise takes all the room left in the line.
      if (ImGui::Selectable(name.c_str(), l == editor.Level(), 0, ImVec2(Px(36), 0))) {
        Add(EditorAction::Level, l);
      }
    }
    ImGui::End();
  }

  void Palette() {
    BeginFixed("editor palette", editor.Layout().palette);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(Px(8), Px(2)));
    Heading("PLACE");
    const bool format1 = editor.model.Format() == kCaveFormat1;
    // This walks CaveObjectKind by number and depends on its order. Kinds after SlimeMask are not
    // offered, and format 1 stops after FilledRectangle, so a new kind must be placed with both
    // limits in mind.
    for (int k = 0; k <= static_cast<int>(CaveObjectKind::SlimeMask); ++k) {
      if (format1 && k > static_cast<int>(CaveObjectKind::FilledRectangle)) break;
      const auto kind = static_cast<CaveObjectKind>(k);
      if (ImGui::Selectable(CaveObjectKindName(kind), kind == editor.Kind())) {
        Add(EditorAction::Kind, k);
      }
      if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%s\n%d bytes of the 208", EditorKindHelp(kind),
                          EditorKindBytes(editor.model.Format(), kind));
      }
    }
    ImGui::Spacing();
    Heading("ELEMENT");
    ImGui::TextDisabled("right click: 2nd");
    for (const EditorElement& e : EditorElements()) {
      const bool second = e.code == editor.Second();
      const std::string text = std::string(e.name) + (second ? "  (2nd)" : "");
      ImGui::PushID(e.code);
      if (ImGui::Selectable(text.c_str(), e.code == editor.Element())) {
        Add(EditorAction::Element, e.code);
      }
      // The Selectable reacts to the left button only, so the right one is asked for separately
      // and sets the second element without touching the first. It must follow its row directly,
      // since it tests the last item.
      if (ImGui::IsItemClicked(ImGuiMouseButton_Right)) Add(EditorAction::SecondElement, e.code);
      if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%s\ncode 0x%02X: the byte it is stored as", EditorElementHelp(e.code),
                          e.code);
      }
      ImGui::PopID();
    }
    ImGui::PopStyleVar();
    ImGui::End();
  }

  // Fills two windows, the objects with the selected one's operands, then the record. Styles are
  // pushed inside each window and popped before its End, because ImGui expects the stack balanced
  // per window.
  void Panel() {
    BeginFixed("editor panel", editor.Layout().panel);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(Px(6), Px(2)));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(Px(6), Px(4)));
    ObjectList();
    ImGui::Separator();
    ObjectOperands();
    ImGui::PopStyleVar(2);
    ImGui::End();
    BeginFixed("editor record", editor.Layout().record);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(Px(6), Px(2)));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(Px(6), Px(4)));
    Record();
    ImGui::PopStyleVar(2);
    ImGui::End();
  }

  void ObjectList() {
    const std::vector<EditorObject>& objects = editor.model.Objects();
    const int count = static_cast<int>(objects.size());
    ImGui::AlignTextToFramePadding();
    ImGui::TextColored(kHeadingColour, "OBJECTS %d", count);
    // The three buttons start 3 * 62 + 14 = 200 from the right edge at scale 1. Changing a
    // button's width means changing this sum.
    ImGui::SameLine(ImGui::GetWindowWidth() - Px(3 * 62 + 14));
    // Neither this button nor the two after it sends an index; they are meant for the selected
    // object.
    if (ImGui::Button("up", ImVec2(Px(58), 0))) Add(EditorAction::MoveUp);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("drawn one earlier");
    ImGui::SameLine();
    if (ImGui::Button("down", ImVec2(Px(58), 0))) Add(EditorAction::MoveDown);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("drawn one later");
    ImGui::SameLine();
    if (ImGui::Button("delete", ImVec2(Px(62), 0))) Add(EditorAction::Delete);
    const float rows = 9.5f;
    ImGui::BeginChild("objects", ImVec2(0, ImGui::GetTextLineHeightWithSpacing() * rows), true);
    // The selection comes into sight when it changes, wherever it was made.
    ImGuiStorage* storage = ImGui::GetStateStorage();
    // GetInt gives -2 until a selection has been stored, so the first frame counts as a new
    // selection. The storage belongs to the child window, as it is fetched after BeginChild.
    const ImGuiID shownKey = ImGui::GetID("shown selection");
    const bool newSelection = storage->GetInt(shownKey, -2) != editor.Selected();
    storage->SetInt(shownKey, editor.Selected());
    for (int i = 0; i < count; ++i) {
      const EditorObject& o = objects[static_cast<size_t>(i)];
      // Object 3 with 5 bytes gives " 3 ", its text, then "  5B"; the padded index keeps the texts
      // aligned up to 99.
      const std::string text = Format("%2d ", i) + EditorListText(o.object) +
                               Format("  %dB", static_cast<int>(o.bytes.size()));
      ImGui::PushID(i);
      if (ImGui::Selectable(text.c_str(), i == editor.Selected())) Add(EditorAction::Object, i);
      // Scrolls the row to the middle only on the frame the selection changed; doing so each frame
      // would keep the player from scrolling away.
      if (i == editor.Selected() && newSelection) ImGui::SetScrollHereY(0.5f);
      ImGui::PopID();
    }
    ImGui::EndChild();
  }

  void ObjectOperands() {
    // The most operands a kind has, so the record below never moves.
    constexpr int kMostRows = 7;
    const float rowHeight = ImGui::GetFrameHeightWithSpacing();
    // One row more than the operands, for the heading. The height stays the same with nothing
    // selected.
    ImGui::BeginChild("object", ImVec2(0, rowHeight * (kMostRows + 1)), false);
    const CaveObject* o = editor.SelectedObject();
    if (o == nullptr) {
      Heading("OBJECT");
      ImGui::TextDisabled("none selected: click one in the list,");
      ImGui::TextDisabled("or right click a cell of the cave");
      // BeginChild needs its EndChild on this early way out too.
      ImGui::EndChild();
      return;
    }
    ImGui::TextColored(kHeadingColour, "OBJECT %d: %s", editor.Selected(),
                       CaveObjectKindName(o->kind));
    for (const EditorParamRow& row : EditorParamsOf(o->kind)) {
      const int current = EditorParamValue(*o, row.param);
      // The operand's number serves twice, as the command's argument and as the ImGui ID of the
      // row.
      const int arg = static_cast<int>(row.param);
      Label(row.label);
      int wanted = current;
      ImGui::PushID(arg);
      // An element operand gets a list and a button that takes over the palette's element; other
      // operands get a slider with the limits of their row.
      if (row.element) {
        const float use = Px(90);
        ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - use - Px(6));
        if (ElementChoice("##element", current, wanted)) Add(EditorAction::Param, arg, wanted);
        ImGui::SameLine();
        const std::string palette = "= " + EditorElementName(editor.Element());
        if (ImGui::Button(palette.c_str(), ImVec2(use, 0))) {
          Add(EditorAction::Param, arg, editor.Element());
        }
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("the palette's element");
      } else if (Value(row.label, current, row.low, row.high, wanted,
                       ParamFormat(row.param, current))) {
        Add(EditorAction::Param, arg, wanted);
      }
      ImGui::PopID();
    }
    ImGui::EndChild();
  }

  void Record() {
    const CaveRecordFields& f = editor.model.Fields();
    // The level is part of these labels, and the labels are the IDs given to Value. A slider's
    // stored state is therefore kept per level, and a number dragged at one level does not turn up
    // at another.
    const std::string level = Format("L%d ", editor.Level() + 1);
    // EndTable may be called only when BeginTable returned true, hence the plain return.
    if (!ImGui::BeginTable("record", 2, ImGuiTableFlags_SizingStretchSame)) return;
    ImGui::TableNextColumn();
    Label("name");
    char name[CaveEditModel::kMaxNameLength + 1] = {};
    // Refilled from the model each frame. This does not disturb typing, because ImGui keeps the
    // text of an active field itself. A name longer than the buffer is cut.
    std::snprintf(name, sizeof name, "%s", editor.model.Name().c_str());
    ImGui::SetNextItemWidth(-1);
    ImGui::InputText("##name", name, sizeof name,
                     ImGuiInputTextFlags_AutoSelectAll | ImGuiInputTextFlags_CallbackCharFilter,
                     NoQuote);
    if (ImGui::IsItemDeactivatedAfterEdit()) Add(EditorAction::Name, 0, 0, name);
    struct Row {
      EditorField field;
      std::string label;
      const char* help;
    };
    const Row rows[] = {
        {EditorField::Seed, level + "seed", "the random fill's seed at this level"},
        {EditorField::Jewels, level + "jewels", "jewels needed to open the exit at this level"},
        {EditorField::Time, level + "time", "the time at this level"},
        {EditorField::JewelValue, "value", "points for a jewel, at every level"},
        {EditorField::ExtraJewelValue, "extra", "points for a jewel once the exit is open"},
        {EditorField::MagicWallTime, "magic", "how long a magic wall works once started"},
    };
    for (const Row& row : rows) {
      // The table's second column begins here: the name and five fields stand on the left, the
      // magic wall's time and the fill slots on the right. Moving this row in the list moves the
      // split.
      if (row.field == EditorField::MagicWallTime) ImGui::TableNextColumn();
      Label(row.label.c_str());
      if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", row.help);
      FieldValue(f, row.field, row.label.c_str());
    }
    for (int slot = 0; slot < static_cast<int>(kCaveFillSlots); ++slot) {
      // Each slot uses the same ids, "##fill" and "fill", so the slot number must tell them apart.
      ImGui::PushID(slot);
      const float choice = Px(kLabelWidth - 6);
      int element = f.fillElement[static_cast<size_t>(slot)];
      ImGui::SetNextItemWidth(choice);
      // `element` is passed both as the current value and as the output. This works because the
      // current value is taken by copy.
      if (ElementChoice("##fill", element, element)) Add(EditorAction::FillElement, slot, element);
      if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("fill %d: the element the random fill puts, and how often", slot + 1);
      }
      ImGui::SameLine(ImGui::GetCursorStartPos().x + Px(kLabelWidth));
      // Relies on the fill fields standing one after another in EditorField, in slot order, from
      // Fill0 on.
      FieldValue(f, static_cast<EditorField>(static_cast<int>(EditorField::Fill0) + slot), "fill");
      ImGui::PopID();
    }
    ImGui::EndTable();
  }

  void FieldRow(const CaveRecordFields& f, EditorField field, const char* label) {
    Label(label);
    FieldValue(f, field, label);
  }
  void FieldValue(const CaveRecordFields& f, EditorField field, const char* id) {
    // The value is read for the level shown, but the command carries only the field and the new
    // number. The range 0..255 is that of one byte.
    const int current = EditorFieldValue(f, field, editor.Level());
    int wanted = current;
    if (Value(id, current, 0, 255, wanted))
      Add(EditorAction::Field, static_cast<int>(field), wanted);
  }

  void Status() {
    BeginFixed("editor status", editor.Layout().status);
    const int used = static_cast<int>(editor.model.BytesUsed());
    const int budget = static_cast<int>(CaveEditModel::kByteBudget);
    const std::string bytes = Format("%d / %d bytes", used, budget);
    // ImGui fills the bar no further than full, while the text keeps the true count: with a budget
    // of 208, 104 bytes fill half, and 220 fill it all and read "220 / 208 bytes".
    ImGui::ProgressBar(static_cast<float>(used) / static_cast<float>(budget), ImVec2(Px(220), 0),
                       bytes.c_str());
    ImGui::SameLine();
    const std::string rules = editor.RulesText();
    ImGui::AlignTextToFramePadding();
    // The colour hangs on the word "broken" in the text of RulesText; rewording it there changes
    // the colour here.
    ImGui::TextColored(rules.find("broken") != std::string::npos
                           ? kBrokenColour
                           : ImGui::GetStyleColorVec4(ImGuiCol_Text),
                       "%s", rules.c_str());
    if (!editor.JewelsWarning().empty()) {
      ImGui::SameLine(0, Px(16));
      ImGui::TextColored(kWarningColour, "%s", editor.JewelsWarning().c_str());
    }
    // A negative index means no cell. Otherwise the remainder is the column and the quotient the
    // row: with a width of 40, cell 85 is "5,2".
    if (editor.Hover() >= 0) {
      ImGui::SameLine(0, Px(16));
      ImGui::TextDisabled("cell %d,%d", editor.Hover() % Cave::kPlayWidth,
                          editor.Hover() / Cave::kPlayWidth);
    }
    if (editor.DragStart() >= 0) {
      ImGui::SameLine(0, Px(8));
      ImGui::TextDisabled("from %d,%d", editor.DragStart() % Cave::kPlayWidth,
                          editor.DragStart() / Cave::kPlayWidth);
    }

    // No SameLine comes before this, so the solver's button starts the second line. Both buttons
    // are equally wide, which keeps the text beside them in place when a search starts or ends.
    if (solver.searching) {
      if (ImGui::Button("Stop", ImVec2(Px(104), 0))) Add(EditorAction::StopSolve);
      ImGui::SameLine();
      ImGui::AlignTextToFramePadding();
      ImGui::Text("searching... %.1f s", solver.seconds);
    } else {
      if (ImGui::Button("Solvable?", ImVec2(Px(104), 0))) Add(EditorAction::Solve);
      if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("searches for a way to the exit at the level shown, in the background");
      }
      ImGui::SameLine();
      ImGui::AlignTextToFramePadding();
      ImGui::TextUnformatted(editor.SolverStatus().empty() ? "not searched"
                                                           : editor.SolverStatus().c_str());
    }
    ImGui::SameLine(0, Px(16));
    const std::string via = Format("clear via (%d)", static_cast<int>(editor.Waypoints().size()));
    if (ImGui::Button(via.c_str())) Add(EditorAction::ClearVia);
    if (ImGui::IsItemHovered()) {
      ImGui::SetTooltip(
          "Shift+click on the cave sets or clears a cell the search leads Tunko through first");
    }
    ImGui::SameLine(0, Px(16));
    ImGui::AlignTextToFramePadding();
    const std::string& message = editor.Message();
    // Measured after SameLine, so it is the width left beside the items already drawn. A message
    // takes the place of the hints and is shortened to fit.
    const float room = ImGui::GetContentRegionAvail().x;
    // The strings made here live until the end of the whole call, which is long enough for
    // c_str(); keeping the pointer for later would not be.
    ImGui::TextColored(kWarningColour, "%s",
                       message.empty() ? HintsThatFit(kHints, "   ", room, PanelTextWidth).c_str()
                                       : ElideToWidth(message, room, PanelTextWidth).c_str());
    ImGui::End();
  }

  const CaveEditor& editor;
  const EditorSolverView& solver;
  const float scale;  // the type's size against its size at 1280x720
  std::vector<EditorCommand> commands;
};

}  // namespace

std::vector<EditorCommand> DrawEditorPanels(const CaveEditor& editor,
                                            const EditorSolverView& solver) {
  return Panels(editor, solver).Draw();
}
