#include "play/SongPictures.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "content/CharacterDefinitions.h"
#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/DecodedPictures.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/BitmapData.h"
#include "play/ScriptedPictures.h"

namespace {

// A song folder holds a few pictures for its modchart; more, or larger ones, are left to load
// when the script asks (the picture budget bounds what is kept either way).
constexpr size_t kMaxModchartPictures = 16;
constexpr std::uintmax_t kMaxModchartPictureBytes = 16u << 20;

}  // namespace

// The modchart's pictures: the PNG files of the song's own folder, as makeSprite names them.
std::vector<std::string> SongPictures::modchartPictures(const std::string& songKey) {
    std::vector<std::string> ids;
    if (!platform::ContentPaths::isPlainName(songKey)) return ids;
    if (!platform::ContentPaths::resolve("data/" + songKey + "/modchart.lua")) return ids;
    const auto root = platform::ContentPaths::root();
    if (root.empty()) return ids;
    std::error_code ec;
    std::filesystem::directory_iterator it(root / "data" / songKey, ec), end;
    for (; !ec && it != end && ids.size() < kMaxModchartPictures; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
        std::error_code sizeError;
        if (it->file_size(sizeError) > kMaxModchartPictureBytes || sizeError) continue;
        ids.push_back("data/" + songKey + "/" + name);
    }
    return ids;
}

namespace {

std::shared_ptr<platform::BitmapData> decodeFile(const std::string& id) {
    const auto file = platform::ContentPaths::resolve(id);
    return file ? platform::BitmapData::fromFile(file->string()) : nullptr;
}

}  // namespace

SongPictures::~SongPictures() {
    release();
}

void SongPictures::hold(const std::shared_ptr<flixel::graphics::FlxGraphic>& graphic) {
    if (!graphic || graphic->destroyed()) return;
    if (std::find(_held.begin(), _held.end(), graphic) != _held.end()) return;
    graphic->set_useCount(graphic->get_useCount() + 1);
    _held.push_back(graphic);
}

void SongPictures::release() {
    auto held = std::move(_held);
    _held.clear();
    for (auto& g : held)
        if (g && !g->destroyed()) g->set_useCount(g->get_useCount() - 1);
}

namespace {

// Each atlas a swap may take (the fire form's too), cut once and kept with its picture.
struct Atlas {
    std::string key;
    Paths::Library library;
    bool packer;
    std::string picture() const {
        return Paths::getPath("images/" + key + ".png", platform::AssetType::IMAGE, library);
    }
};

std::vector<Atlas> scriptedAtlases(const std::string& song) {
    std::vector<std::string> characterKeys, propKeys;
    SongPictures::scriptedKeys(song, characterKeys, propKeys);
    std::vector<Atlas> atlases;
    for (const auto& key : characterKeys) {
        const characters::Row* row = characters::find(key);
        if (!row) continue;
        const Paths::Library library =
            row->library.empty() ? Paths::Library() : Paths::Library(std::string(row->library));
        const bool packer = row->kind == characters::AtlasKind::Packer;
        atlases.push_back({std::string(row->atlas), library, packer});
        if (!row->fireAtlas.empty()) atlases.push_back({std::string(row->fireAtlas), library, packer});
    }
    for (const auto& key : propKeys) atlases.push_back({key, Paths::Library(), false});
    return atlases;
}

}  // namespace

std::vector<std::string> SongPictures::pictures(const std::string& song) {
    std::vector<std::string> images;
    for (const auto& a : scriptedAtlases(song)) images.push_back(a.picture());
    if (scripted::explodes(song)) images.push_back(Paths::image(scripted::kExplosionImage));
    return images;
}

void SongPictures::load(const std::string& song, const std::string& songKey) {
    using flixel::graphics::frames::FlxAtlasFrames;
    const std::vector<Atlas> atlases = scriptedAtlases(song);
    // Decoded already when the song's pictures were decoded ahead (SongPreload).
    flixel::graphics::DecodedPictures::prefetch(pictures(song));
    for (const auto& a : atlases) {
        std::shared_ptr<FlxAtlasFrames> frames;
        try {
            frames =
                a.packer ? Paths::getPackerAtlas(a.key, a.library) : Paths::getSparrowAtlas(a.key, a.library);
        } catch (const std::exception&) {
            frames = nullptr;  // the step that shows it reports it
        }
        if (frames) hold(frames->parent);
    }

    // The explosion's picture, under the key the song screen asks for it by.
    if (scripted::explodes(song) && flixel::FlxG::bitmap) {
        const std::string path = Paths::image(scripted::kExplosionImage);
        if (platform::Assets::exists(path)) hold(flixel::FlxG::bitmap->add(path));
    }

    // The modchart's pictures are read from the song's folder when the script makes a sprite.
    const auto pictures = modchartPictures(songKey);
    if (!pictures.empty()) flixel::graphics::DecodedPictures::prefetch(pictures, decodeFile);
}
