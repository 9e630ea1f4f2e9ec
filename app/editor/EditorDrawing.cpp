// The cave editor's panels in the 2D overlay.
#include "app/editor/EditorDrawing.h"

#include <GL/gl.h>

#include <string>

#include "render/Hud.h"

namespace {

// Leaves its colour current, so whatever is drawn next must set its own. Texturing has to be off,
// or the bound texture would modulate the fill.
void FillRect(const EditorRect& r, float red, float green, float blue, float alpha) {
  glColor4f(red, green, blue, alpha);
  glBegin(GL_QUADS);
  glVertex2i(r.left, r.top);
  glVertex2i(r.right, r.top);
  glVertex2i(r.right, r.bottom);
  glVertex2i(r.left, r.bottom);
  glEnd();
}

void DrawBackgrounds(const CaveEditor& editor, int width, int height) {
  const EditorRect view = editor.CaveViewport();
  // Four bands frame the cave and leave its viewport uncovered. The side bands stop at the view's
  // top and bottom, so no corner is filled twice. With a view of 100,20 to 500,400 in a 640x480
  // window, they measure 640x20, 100x380, 140x380 and 640x80.
  FillRect({0, 0, width, view.top}, 0.05f, 0.06f, 0.10f, 0.92f);
  FillRect({0, view.top, view.left, view.bottom}, 0.05f, 0.06f, 0.10f, 0.92f);
  FillRect({view.right, view.top, width, view.bottom}, 0.05f, 0.06f, 0.10f, 0.92f);
  FillRect({0, view.bottom, width, height}, 0.05f, 0.06f, 0.10f, 0.92f);
  for (const EditorWidget& widget : editor.Widgets()) {
    // Selection is tested first, so a selected button gets the highlight. A plain label gets no
    // fill and shows on the band behind it.
    if (widget.selected) {
      FillRect(widget.rect, 0.75f, 0.55f, 0.15f, 0.95f);
    } else if (widget.button) {
      FillRect(widget.rect, 0.18f, 0.22f, 0.32f, 0.95f);
    }
  }
}

void DrawTexts(TextureFont& font, const CaveEditor& editor, int height) {
  for (const EditorWidget& widget : editor.Widgets()) {
    if (widget.selected) {
      glColor4f(0.05f, 0.05f, 0.08f, 1.0f);
    } else if (widget.button) {
      glColor4f(0.85f, 0.92f, 1.0f, 1.0f);
    } else {
      glColor4f(0.95f, 0.85f, 0.55f, 1.0f);
    }
    // The text goes through "%s" so that a percent sign in it is printed, not read as a format.
    font.Print(static_cast<float>(widget.rect.left + 3), static_cast<float>(widget.rect.top + 1),
               0.9f, "%s", widget.text.c_str());
  }
  const CaveEditModel& model = editor.model;
  glColor4f(0.8f, 0.9f, 1.0f, 1.0f);
  // Cave index 2 shows as C, and level 0 as 1.
  const std::string title = std::string("EDITOR  cave ") +
                            static_cast<char>('A' + model.CaveIndex()) + " \"" + model.Name() +
                            "\"  level " + std::to_string(editor.Level() + 1) +
                            (model.Modified() ? "  (unsaved)" : "");
  font.Print(4, 3, 1.0f, "%s", title.c_str());
  font.Print(4, static_cast<float>(height - CaveEditor::kStatusBar + 3), 1.0f, "%s",
             editor.StatusLine().c_str());
  glColor4f(1.0f, 0.75f, 0.5f, 1.0f);
  // A pending message takes the place of the key help.
  const std::string help =
      editor.Message().empty()
          ? "click: point/beside/mask   drag: line, rect   right click: who drew it   "
            "1-5 level   Ctrl+Z/Y undo/redo   Ctrl+S save   F4/Esc close"
          : editor.Message();
  font.Print(4, static_cast<float>(height - CaveEditor::kStatusBar + 17), 0.9f, "%s", help.c_str());
}

}  // namespace

void DrawEditorOverlay(TextureFont& font, const CaveEditor& editor, int width, int height) {
  // The attribute stack keeps the matrix mode but not the matrices, hence the separate push of the
  // texture matrix.
  glPushAttrib(GL_ENABLE_BIT | GL_TRANSFORM_BIT | GL_CURRENT_BIT);
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  SetHudPassState();
  font.Begin();
  // Fills come before texts so that the letters end up on top. Disabling texturing doesn't unbind
  // the texture, so enabling it again is enough for the texts.
  glDisable(GL_TEXTURE_2D);
  glLoadIdentity();
  DrawBackgrounds(editor, width, height);
  glEnable(GL_TEXTURE_2D);
  DrawTexts(font, editor, height);
  font.End();
  // The pop acts on the current mode's stack, so the mode is set again in case the drawing changed
  // it.
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glPopAttrib();
}
