#pragma once

// The pictures of the pack, drawn by code: note skin, ratings and countdown, characters and
// icons, stage, menus and the menu atlas text.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class BitmapData;
}

namespace content_tool {

// A part of one of the larger writers below, written on its own: each of those writers writes its
// parts in order, and the regeneration check runs each part by itself, so that no run is long.
struct PicturePart {
    std::string name;
    std::function<void(const std::filesystem::path& assets)> write;
};

void writeNotePictures(const std::filesystem::path& assets);
void writeCharacterPictures(const std::filesystem::path& assets);
std::vector<PicturePart> characterPictureParts();
// The default stage; also writes the week stages (writeStagePropPictures).
void writeStagePictures(const std::filesystem::path& assets);
std::vector<PicturePart> stagePictureParts();
void writeStagePropPictures(const std::filesystem::path& assets);
// The haunted house's background (1800 by 1000) in the light of a strike: 0 dark, 1 its brightest.
std::shared_ptr<platform::BitmapData> halloweenFrame(double flash);
std::vector<PicturePart> stagePropPictureParts();
void writeMenuPictures(const std::filesystem::path& assets);
std::vector<PicturePart> menuPictureParts();
void writeAlphabet(const std::filesystem::path& assets);
// The credits cards, info pages, link buttons and background; the replay list's background;
// the story menu's week titles.
void writeCreditAndStoryPictures(const std::filesystem::path& assets);
// The video gallery's backdrop, story box and card sheet.
void writeGalleryPictures(const std::filesystem::path& assets);
// The school week's dialogue boxes, portraits, hand, face and crazed portrait.
void writeSchoolDialoguePictures(const std::filesystem::path& assets);
// The loading and title screens' dancer (atlas "gfDanceTitle").
void writeTitleDancer(const std::filesystem::path& images);
// The story menu's character sheet.
void writeStoryMenuCharacters(const std::filesystem::path& images);
// The story menu's difficulty arrows, captions and lock.
void writeStoryMenuUi(const std::filesystem::path& images);
// The edition's characters, icon sheets, backstage room, fire and mics: all of them, or one part.
void writeEditionPictures(const std::filesystem::path& assets);
void writeEditionPlayerPoses(const std::filesystem::path& assets);
void writeEditionRival(const std::filesystem::path& assets);
std::vector<PicturePart> editionRivalParts();
void writeEditionGirlfriendAndSorceress(const std::filesystem::path& assets);
std::vector<PicturePart> editionGirlfriendAndSorceressParts();
void writeEditionStageAndIcons(const std::filesystem::path& assets);

// Colours shared by several pictures.
namespace palette {
constexpr uint32_t kInk = 0xFF16121E;
constexpr uint32_t kLane[4] = {0xFFB45CE0, 0xFF3FA9F5, 0xFF4CD964, 0xFFFF5A5F};
constexpr uint32_t kLaneDark[4] = {0xFF5E2A7A, 0xFF1A5A8C, 0xFF23733A, 0xFF8C2A2E};
}  // namespace palette

}  // namespace content_tool
