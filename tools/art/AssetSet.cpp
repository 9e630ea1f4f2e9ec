// Generating the whole asset set and saving it with the game's own image saving.
#include "tools/art/AssetSet.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "cave/CaveSoundFiles.h"
#include "image/Image.h"
#include "tools/art/Boulder.h"
#include "tools/art/ConfigText.h"
#include "tools/art/Font.h"
#include "tools/art/Hero.h"
#include "tools/art/Icon.h"
#include "tools/art/Jewel.h"
#include "tools/art/Sounds.h"
#include "tools/art/Sprites.h"

namespace art {

namespace {

// Makes the pictures, models, sounds and settings text in memory, group by group, and writes each
// under a fixed name. WriteAssets creates the folders first and stops at the first failure,
// leaving the files already written in place. Numbered names come from helpers shared with
// AssetFileNames, but the other picture and model names are spelled out in both functions, so
// adding or renaming one means changing both.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};  // the desktop's icon theme sizes

std::string BoulderFrameName(int frame) {
  char name[32];
  // The number in the name goes up in steps of 4: frame 3 is "KV_Boulder2_0012.png" and frame 15
  // ends in 0060.
  std::snprintf(name, sizeof name, "KV_Boulder2_%04i.png", frame * 4);
  return name;
}

std::string HeroLayerName(int layer) {
  // Layers count from 0 in the code and from 1 in the file names.
  return "KV_Tunko_pal" + std::to_string(layer + 1) + ".png";
}

std::string IconName(int size) {
  return "icons/gravlox_" + std::to_string(size) + ".png";
}

bool SavePicture(const Picture& picture, const std::string& path) {
  Image image;
  // Four channels are saved as 32-bit RGBA; other pictures are treated as 24-bit RGB, so they must
  // have three channels for the row copy below to fit.
  const bool alpha = picture.channels == 4;
  if (!image.Allocate(static_cast<uint32_t>(picture.width), static_cast<uint32_t>(picture.height),
                      alpha ? 32 : 24, alpha ? GL_RGBA : GL_RGB))
    return false;
  image.SetName(path.c_str());
  const size_t rowBytes = static_cast<size_t>(picture.width) * picture.channels;
  // Copying through Row() assumes nothing about how the image's rows follow one another in memory.
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(image.Row(static_cast<uint32_t>(y)), picture.At(0, y), rowBytes);
  return image.SavePNG(path.c_str());
}

bool SaveBytes(const std::vector<uint8_t>& bytes, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // Closing before the test matters: buffered bytes are flushed here, so a full disk may show only
  // now. A failed open or write also leaves the stream in its failed state, so one test covers all
  // three.
  file.close();
  return static_cast<bool>(file);
}

bool SaveText(const std::string& text, const std::string& path) {
  // Binary mode keeps each "\n" a single byte on every platform.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  return static_cast<bool>(file);
}

}  // namespace

std::vector<std::string> AssetFileNames() {
  std::vector<std::string> names;
  for (int k = 0; k < kBoulderFrameCount; ++k) names.push_back(BoulderFrameName(k));
  names.insert(names.end(), {"KV_Boulder1_Color_256.png", "Jewel_rainbow_256-col.png"});
  for (int layer = 0; layer < 3; ++layer) names.push_back(HeroLayerName(layer));
  names.insert(names.end(), {"mini_font.png", "boulder_my2.png", "boulder_low.obj",
                             "jewel_rain4.obj", "tunko4.obj", kWindowIconFile, "gx.cfg"});
  for (int size : kIconSizes) names.push_back(IconName(size));
  names.insert(names.end(), std::begin(kSoundFiles), std::end(kSoundFiles));
  return names;
}

bool WriteSounds(const std::string& folder, std::string& error) {
  // An empty folder means the working directory; adding "/" to it would point at the root.
  const std::string base = folder.empty() ? std::string() : folder + "/";
  for (int kind = 0; kind < kCaveEventKindCount; ++kind) {
    const Samples sound = MakeSound(static_cast<CaveEventKind>(kind));
    // The event's number also picks the file name, so kSoundFiles must stay in the order of
    // CaveEventKind.
    if (!SaveBytes(WavBytes(sound), base + kSoundFiles[kind])) {
      error = "cannot write " + base + kSoundFiles[kind];
      return false;
    }
  }
  return true;
}

bool WriteAssets(const std::string& folder, const std::string& fontFile, std::string& error) {
  // The result is not looked at here: a folder that could not be made shows up when a file is
  // written into it, and that error names the file.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(folder) / "icons", ignored);
  const std::string base = folder.empty() ? std::string() : folder + "/";
  // Returns false so that a caller can set the message and leave in one statement.
  auto fail = [&](const std::string& name) {
    error = "cannot write " + base + name;
    return false;
  };

  const BoulderArt boulder = MakeBoulder();
  for (int k = 0; k < kBoulderFrameCount; ++k)
    if (!SavePicture(boulder.frames[k], base + BoulderFrameName(k)))
      return fail(BoulderFrameName(k));
  if (!SavePicture(boulder.colour, base + "KV_Boulder1_Color_256.png"))
    return fail("KV_Boulder1_Color_256.png");
  if (!SaveText(ObjText(boulder.model, "boulder: a low-poly rock"), base + "boulder_low.obj"))
    return fail("boulder_low.obj");

  const JewelArt jewel = MakeJewel();
  if (!SavePicture(jewel.rainbow, base + "Jewel_rainbow_256-col.png"))
    return fail("Jewel_rainbow_256-col.png");
  if (!SaveText(ObjText(jewel.model, "jewel: a cut gem"), base + "jewel_rain4.obj"))
    return fail("jewel_rain4.obj");

  const HeroArt hero = MakeHero();
  for (int layer = 0; layer < 3; ++layer)
    if (!SavePicture(hero.layers[layer], base + HeroLayerName(layer)))
      return fail(HeroLayerName(layer));
  if (!SaveText(ObjText(hero.model, "Tunko, the hero, facing the viewer"), base + "tunko4.obj"))
    return fail("tunko4.obj");

  FontSheet font;
  // MakeFontSheet sets the message itself; calling fail here would overwrite its reason.
  if (!MakeFontSheet(fontFile, font, error)) return false;
  if (!SavePicture(font.picture, base + "mini_font.png")) return fail("mini_font.png");
  if (!SavePicture(SpriteSheetPicture(), base + "boulder_my2.png")) return fail("boulder_my2.png");

  if (!SavePicture(IconPicture(kWindowIconSize), base + kWindowIconFile))
    return fail(kWindowIconFile);
  for (int size : kIconSizes)
    if (!SavePicture(IconPicture(size), base + IconName(size))) return fail(IconName(size));

  // Takes the bare folder, since WriteSounds adds the slash itself, and it sets its own message
  // too.
  if (!WriteSounds(folder, error)) return false;

  if (!SaveText(ConfigText(), base + "gx.cfg")) return fail("gx.cfg");
  return true;
}

}  // namespace art
