// The options: sound and its volume, full screen, the window's size, vsync, the HUD's size and
// the keys. Each change is saved into gx.cfg at once (its comments, order and unknown lines
// kept); the sound, full screen, vsync, the HUD and the keys change at once, the window's size at
// the next start.
#include <algorithm>

#include "app/ConfigRewrite.h"
#include "app/GameConfig.h"
#include "app/menus/OptionsModel.h"
#include "app/screens/MenuPanels.h"
#include "app/screens/MenuScreen.h"
#include "app/screens/MenuScreens.h"
#include "platform/core/Logger.h"
#include "platform/window/DisplayModes.h"
#include "platform/window/GlWindow.h"
#include "render/Hud.h"

namespace {

OptionValues CurrentValues(const MenuContext& menus) {
  const GameConfig& config = GameConfig::Instance();
  OptionValues values;
  values.sound = config.sound == 1;
  values.volume = config.soundVolume;
  values.fullScreen = GlWindow::Instance().fullScreen != 0;
  values.width = config.screenWidth;
  values.height = config.screenHeight;
  values.vsync = config.vsync;
  values.hudAuto = config.hudScaleAuto;
  values.keys = menus.keys;
  return values;
}

std::vector<OptionsModel::Mode> WindowSizes() {
  std::vector<OptionsModel::Mode> sizes;
  for (const DisplayModeInfo& mode : ListDisplayModes()) {
    if (mode.width >= 256 && mode.width <= 4096 && mode.height >= 256 && mode.height <= 4096) {
      sizes.push_back({mode.width, mode.height});
    }
  }
  return sizes;
}

class OptionsScreen : public MenuScreen {
 public:
  explicit OptionsScreen(MenuContext& context)
      : MenuScreen(context, "options"), options(CurrentValues(context), WindowSizes()) {}
  bool Overlay() const override { return true; }

 private:
  // While a key is awaited, the next key pressed is the one (Return, which chose the entry and
  // may still repeat, is passed over); the pad's B stops waiting.
  bool OtherInput(ActionInput& actions) override {
    if (!options.WaitingForKey()) return false;
    uint8_t* keys = actions.KeyTable();
    for (int code = 1; code < 256; ++code) {
      if (!keys[code] || code == VirtualKey::Return || code == VirtualKey::Shift) continue;
      keys[code] = 0;
      Apply(options.KeyPressed(code));
      return true;
    }
    if (actions.Take(Action::MenuBack)) options.CancelKey();
    return true;
  }
  void Key(MenuKey key) override { Apply(options.Press(key)); }
  void DrawPanel() override {
    const OptionsClick click = OptionsPanel(options, saveFailure);
    if (click.entry >= 0) Apply(options.Click(click.entry));
  }

  void Apply(OptionsEvent event) {
    if (event.kind == OptionsEvent::Kind::Back) {
      Back();
      return;
    }
    if (event.kind != OptionsEvent::Kind::Changed) return;
    const OptionValues& values = options.Values();
    ApplySound(values);
    if ((GlWindow::Instance().fullScreen != 0) != values.fullScreen) ApplyFullScreen(values);
    GameConfig& config = GameConfig::Instance();
    if (config.vsync != values.vsync) {
      config.vsync = values.vsync;
      GlWindow::Instance().SetSwapInterval(values.vsync ? 1 : 0);
    }
    config.hudScaleAuto = values.hudAuto;
    GlWindow& window = GlWindow::Instance();
    menus.world.hudSize = values.hudAuto ? AutoHudSize(window.width, window.height) : HudSize{};
    config.keys = values.keys;
    menus.ApplyKeyBindings(values.keys);
    const std::string failure = SaveConfigSettings("gx.cfg", options.Settings());
    if (!failure.empty() && failure != saveFailure) {
      Logger::Instance().Error("The options are not saved: %s", failure.c_str());
    }
    saveFailure = failure;
  }

  void ApplySound(const OptionValues& values) {
    GameConfig& config = GameConfig::Instance();
    GameSound& sound = menus.world.sound;
    const bool wasOn = config.sound == 1;
    config.sound = values.sound ? 1 : 0;
    config.soundVolume = values.volume;
    if (values.sound && !wasOn) sound.Start(true, values.volume);
    if (!values.sound && wasOn) sound.Stop();
    sound.SetVolume(values.volume);
  }

  static void ApplyFullScreen(const OptionValues& values) {
    GlWindow& window = GlWindow::Instance();
    window.SetFullScreen(values.fullScreen);
    window.fullScreen = values.fullScreen ? 1 : 0;
  }

  OptionsModel options;
  std::string saveFailure;
};

}  // namespace

std::unique_ptr<Screen> MakeOptionsScreen(MenuContext& menus) {
  return std::make_unique<OptionsScreen>(menus);
}
