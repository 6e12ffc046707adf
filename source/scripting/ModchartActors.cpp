// What a script names (characters, its own sprites, strum arrows, members of the song screen), the
// sprites it makes and removes, and its character swaps.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "characters/CharacterLook.h"
#include "characters/HealthIcon.h"
#include "content/CharacterDefinitions.h"
#include "content/Paths.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/DecodedPictures.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/Error.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "play/PlayState.h"
#include "scripting/LuaSandbox.h"
#include "scripting/ModchartCalls.h"
#include "scripting/ModchartState.h"

extern "C" {
#include <lua.h>
}

using flixel::FlxG;
using flixel::FlxSprite;
namespace reflect = flixel::reflect;

namespace {

// About what a sprite takes besides its picture.
constexpr std::size_t kSpriteBytes = 4096;
// About what one frame of an atlas takes.
constexpr std::size_t kFrameBytes = 256;
// About what a sprite that let go of its picture still holds (the object, its points and its
// animation controller, the map's entry).
constexpr std::size_t kBareSpriteBytes = 1024;

PlayState& song() {
    if (!PlayState::instance) throw platform::Error("no song is playing");
    return *PlayState::instance;
}

// An image of the song's folder: one plain file name, never a path.
bool plainImageName(std::string_view name) {
    return platform::ContentPaths::isPlainName(name) && name.find("..") == std::string_view::npos;
}

// What platform::parseInt reads from the name (false: no number), for plain digits (a strum's
// index, mostly) without its cost.
bool indexOf(std::string_view name, int32_t& index) {
    if (!name.empty() && name.size() <= 9 &&
        std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        index = 0;
        for (const char c : name) index = index * 10 + (c - '0');
        return true;
    }
    const auto parsed = platform::parseInt(name);
    if (parsed) index = *parsed;
    return parsed.has_value();
}

// The strum arrow at an index (none outside the group).
std::shared_ptr<FlxSprite> strumAt(int64_t index) {
    const auto& strums = PlayState::strumLineNotes;
    if (!strums || index < 0 || static_cast<size_t>(index) >= strums->members.size()) return nullptr;
    return strums->members[static_cast<size_t>(index)];
}

// Pushes a member's value for the script: plain values as Lua values; objects are not handed over.
int giveValue(LuaArgs& args, const platform::Dynamic& value, int depth = 0) {
    lua_State* L = args.L;
    switch (value.type()) {
        case platform::Dynamic::Type::Null:
            lua_pushnil(L);
            return 1;
        case platform::Dynamic::Type::Bool:
            return args.giveFlag(value.asBool());
        case platform::Dynamic::Type::Int:
        case platform::Dynamic::Type::Float:
            return args.giveNumber(value.asFloat());
        case platform::Dynamic::Type::String:
            return args.giveText(value.asString());
        case platform::Dynamic::Type::Array:
        case platform::Dynamic::Type::Record:
            if (depth >= 16 || !lua_checkstack(L, 3)) break;
            lua_newtable(L);
            if (value.isArray()) {
                const auto& items = value.asArray();
                for (size_t i = 0; i < items.size(); ++i) {
                    giveValue(args, items[i], depth + 1);
                    lua_rawseti(L, -2, static_cast<int>(i + 1));
                }
            } else {
                for (const auto& [k, v] : value.asRecord().entries()) {
                    giveValue(args, v, depth + 1);
                    lua_setfield(L, -2, k.c_str());
                }
            }
            return 1;
        default:
            break;
    }
    lua_pushnil(L);
    return 1;
}

// The health icon shows the key's face: its sheet and animation come from a fresh icon of that key.
void showIcon(HealthIcon* icon, const std::string& key, bool player) {
    if (!icon) return;
    const auto fresh = std::make_shared<HealthIcon>(key, player);
    icon->loadGraphicFromSprite(*fresh);
    if (icon->animation) icon->animation->play(key);
}

const HostEntry kActorFunctions[] = {
    {"makeSprite",
     [](ModchartState& s, LuaArgs& a) {
         const std::string image(a.textOr(1)), key = a.keptText(2, "the sprite key");
         return a.giveText(s.makeLuaSprite(image, key, a.flag(3)));
     }},
    {"changeDadCharacter",
     [](ModchartState& s, LuaArgs& a) {
         s.changeDadCharacter(a.keptText(1, "the character key"));
         return a.none();
     }},
    {"changeBoyfriendCharacter",
     [](ModchartState& s, LuaArgs& a) {
         s.changeBoyfriendCharacter(a.keptText(1, "the character key"));
         return a.none();
     }},
    {"getProperty",
     [](ModchartState& s, LuaArgs& a) {
         const auto name = a.text(1);
         if (!name) return a.none();
         const reflect::Value value = s.getPropertyByName(std::string(*name));
         if (!value.asObject().isNull() && !value.dynamic().isRecord()) {
             TRACE("getProperty: the member " + std::string(*name) + " is an object, which is not supported");
             return a.none();
         }
         return giveValue(a, value.dynamic());
     }},
    {"destroySprite",
     [](ModchartState& s, LuaArgs& a) {
         const auto key = a.text(1);
         return a.giveFlag(key && s.destroyLuaSprite(*key));
     }},
};

}  // namespace

std::span<const HostEntry> actorFunctions() {
    return kActorFunctions;
}

ModchartState::Actor ModchartState::findActor(std::string_view name, bool isNull) const {
    Actor actor;
    if (isNull) return actor;
    if (name == "boyfriend") {
        actor.sprite = _session.boyfriendSprite;
        return actor;
    }
    if (name == "dad") {
        actor.sprite = _session.dadSprite;
        return actor;
    }
    if (name == "girlfriend") {
        actor.sprite = _session.gfSprite;
        return actor;
    }
    if (const auto it = luaSprites.find(name); it != luaSprites.end() && it->second) {
        actor.sprite = it->second;
        return actor;
    }
    if (int32_t index = 0; indexOf(name, index)) {
        actor.sprite = strumAt(index);
        return actor;
    }
    if (!PlayState::instance || name.empty()) return actor;
    const reflect::ObjectRef screen = reflect::ObjectRef::borrow(PlayState::instance);
    const std::string member(name);
    if (!screen.has(member)) return actor;
    const reflect::Value value = screen.get(member);
    if (!value.isObject()) return actor;
    actor.other = value.asObject();
    if (auto sprite = actor.other.as<FlxSprite>()) {
        actor.sprite = std::move(sprite);
        actor.other = nullptr;
    }
    return actor;
}

ModchartState::Actor ModchartState::findActorAt(LuaArgs& args, int at) const {
    // A whole number finds what its text would (a strum's index) without making the text: no
    // character's name is digits, nor, while the script has made none, a sprite's key.
    if (double number = 0; args.rawNumber(at, number) && luaSprites.empty() && number >= 0 && number < 1e9 &&
                           number == std::trunc(number)) {
        Actor actor;
        actor.sprite = strumAt(static_cast<int64_t>(number));
        return actor;
    }
    const auto name = args.text(at);
    return findActor(name.value_or(std::string_view()), !name);
}

reflect::ObjectRef ModchartState::getActorByName(const std::optional<std::string>& name) const {
    const Actor actor = findActor(name ? std::string_view(*name) : std::string_view(), !name);
    if (actor.sprite) return reflect::ObjectRef(actor.sprite);
    return actor.other;
}

reflect::Value ModchartState::getPropertyByName(const std::string& name) const {
    if (!PlayState::instance) return {};
    const reflect::ObjectRef screen = reflect::ObjectRef::borrow(PlayState::instance);
    if (!screen.has(name)) return {};
    return screen.get(name);
}

namespace {

// What a PNG file's header gives (no picture decoded); nothing when it is no PNG file.
struct PngHeader {
    int64_t width = 0;
    int64_t height = 0;
    int bitDepth = 0;
    int colourType = 0;
    bool interlaced = false;
};
std::optional<PngHeader> readPngHeader(const std::filesystem::path& file) {
    unsigned char head[29] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head) ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const auto word = [&](int at) {
        return int64_t(head[at]) << 24 | int64_t(head[at + 1]) << 16 | int64_t(head[at + 2]) << 8 |
               head[at + 3];
    };
    return PngHeader{word(16), word(20), head[24], head[25], head[28] != 0};
}

// The work of decoding a picture of this header (of sides within the bounds): the bytes its rows
// inflate to, a quarter more when interlaced (its passes are put together pixel by pixel), and
// one for each pixel made. The slowest pictures to decode (compressed, every row filtered, 16-bit
// or interlaced or both) take time nearly in proportion to it, whatever their kind; the filters
// and the compression are not in the header, so every picture is counted as if it were one.
int64_t decodeWork(const PngHeader& header) {
    // Channels of each colour type (an invalid one counted as the most; the decoder refuses it).
    static constexpr int kChannels[] = {1, 4, 3, 1, 2, 4, 4};
    const int channels = header.colourType >= 0 && header.colourType < 7 ? kChannels[header.colourType] : 4;
    const int64_t bits = int64_t(channels) * std::clamp(header.bitDepth, 1, 16);
    const int64_t inflated = header.height * (1 + (header.width * bits + 7) / 8);
    return inflated + (header.interlaced ? inflated / 4 : 0) + header.width * header.height;
}

std::string bytesText(std::uintmax_t bytes) {
    return std::to_string(bytes) + " bytes";
}

// A picture's sides past the bounds of any of a script's.
bool pastSides(int64_t width, int64_t height) {
    return width > ModchartState::kMaxPictureSide || height > ModchartState::kMaxPictureSide ||
           width * height > ModchartState::kMaxPicturePixels;
}

[[noreturn]] void refuseSides(const std::string& id, int64_t width, int64_t height) {
    throw platform::Error(id + " is " + std::to_string(width) + " x " + std::to_string(height) + " pixels (" +
                          std::to_string(ModchartState::kMaxPictureSide) + " a side and " +
                          std::to_string(ModchartState::kMaxPicturePixels) +
                          " pixels at most for a script's picture)");
}

}  // namespace

void ModchartState::checkPicture(const std::string& id, const std::filesystem::path& file) const {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    if (error) missing("unreadable image", id);
    if (bytes > kMaxPictureFileBytes)
        throw platform::Error(id + " is a file of " + bytesText(bytes) + " (" +
                              bytesText(kMaxPictureFileBytes) + " at most for a script's picture)");
    // Not a PNG file: the decoder says what is wrong with it (having read the file).
    const PngHeader header = readPngHeader(file).value_or(PngHeader());
    if (pastSides(header.width, header.height)) refuseSides(id, header.width, header.height);
    // Decoded now it would hold the frame: only while the song loads, or when its decode is short.
    if (_sandbox && !_sandbox->loading() &&
        (decodeWork(header) > kMaxPlayDecodeWork || bytes > kMaxPlayDecodeFileBytes))
        throw platform::Error(id + " (" + std::to_string(header.width) + " x " +
                              std::to_string(header.height) + " pixels, " + bytesText(bytes) + ", " +
                              std::to_string(decodeWork(header)) +
                              " of decoding work) was not decoded ahead, and is too long to decode while the "
                              "song plays (" +
                              std::to_string(kMaxPlayDecodeWork) +
                              " of work at most: the bytes its rows inflate to, a quarter more when "
                              "interlaced, and one a pixel; and " +
                              bytesText(kMaxPlayDecodeFileBytes) + ")");
}

// A picture of the song's folder, `image` ".png"; throws when the name is not a plain file name,
// the picture is missing or empty, or past the bounds of a script's pictures.
std::shared_ptr<platform::BitmapData> ModchartState::songImage(const std::string& image) const {
    if (!plainImageName(image))
        throw platform::Error("refused image name \"" + image + "\" (a file name only)");
    const std::string id = "data/" + _songKey + "/" + image + ".png";
    const auto file = platform::ContentPaths::resolve(id);
    if (!file) missing("no image", id);
    // The song screen decoded the song folder's pictures while it was built (SongPictures).
    auto bitmap = flixel::graphics::DecodedPictures::take(id);
    if (bitmap && pastSides(bitmap->width(), bitmap->height()))
        refuseSides(id, bitmap->width(), bitmap->height());
    if (!bitmap) {
        checkPicture(id, *file);
        bitmap = platform::BitmapData::fromFile(file->string());
        flixel::graphics::DecodedPictures::keep(id, bitmap);
    }
    if (!bitmap || bitmap->width() <= 0 || bitmap->height() <= 0) missing("empty image", id);
    return bitmap;
}

std::string ModchartState::makeLuaSprite(const std::string& image, const std::string& key, bool drawBehind) {
    PlayState& st = song();
    const auto bitmap = songImage(image);

    // Shrunk to fit the game area, never enlarged.
    const double factor = std::min({static_cast<double>(FlxG::width) / bitmap->width(),
                                    static_cast<double>(FlxG::height) / bitmap->height(), 1.0});
    const auto width = std::max(1, static_cast<int32_t>(bitmap->width() * factor));
    const auto height = std::max(1, static_cast<int32_t>(bitmap->height() * factor));
    auto pixels = std::make_shared<platform::BitmapData>(width, height, true, 0x00000000);
    platform::Matrix matrix;
    matrix.scale(factor, factor);
    pixels->draw(*bitmap, &matrix, nullptr, std::nullopt, nullptr, true);

    auto sprite = std::make_shared<FlxSprite>(0, 0);
    sprite->loadGraphic(pixels);
    // The picture is the game's memory held for the script while the sprite lives.
    chargeHost(sprite, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 + kSpriteBytes +
                           key.size());
    luaSprites[key] = sprite;
    if (!drawBehind) {
        st.addObject(sprite);
        return key;
    }
    // Behind the characters: the sprite takes the first slot they leave, they follow it.
    st.removeObject(_session.gfSprite);
    st.removeObject(_session.boyfriendSprite);
    st.removeObject(_session.dadSprite);
    st.addObject(sprite);
    st.addObject(_session.gfSprite);
    st.addObject(_session.boyfriendSprite);
    st.addObject(_session.dadSprite);
    return key;
}

std::string ModchartState::makeAnimatedLuaSprite(const std::string& image,
                                                 const std::vector<std::string>& names,
                                                 const std::vector<std::string>& prefixes,
                                                 const std::string& first, const std::string& key) {
    PlayState& st = song();
    const auto bitmap = songImage(image);
    const std::string descriptionId = "data/" + _songKey + "/" + image + ".xml";
    std::string error;
    const auto description = platform::ContentPaths::readText(descriptionId, &error);
    if (!description) missing("no atlas description", descriptionId + (error.empty() ? "" : ": " + error));
    auto graphic = flixel::graphics::FlxGraphic::fromBitmapData(bitmap, false, "");
    auto frames = flixel::graphics::frames::FlxAtlasFrames::fromSparrow(graphic, *description);
    if (!frames) missing("no atlas", descriptionId);
    auto sprite = std::make_shared<FlxSprite>(0, 0);
    sprite->set_frames(frames);
    TRACE(std::to_string(frames->frames.size()));
    // A prefix for each name: names without one are left out.
    const std::size_t count = std::min(names.size(), prefixes.size());
    for (std::size_t i = 0; i < count; ++i) sprite->animation->addByPrefix(names[i], prefixes[i], 24, false);
    chargeHost(sprite,
               static_cast<std::size_t>(bitmap->width()) * static_cast<std::size_t>(bitmap->height()) * 4 +
                   kSpriteBytes + frames->frames.size() * kFrameBytes + key.size());
    luaSprites[key] = sprite;
    st.addObject(sprite);
    sprite->animation->play(first);
    return key;
}

bool ModchartState::destroyLuaSprite(std::string_view key) {
    const auto it = luaSprites.find(key);
    if (it == luaSprites.end() || !it->second) return false;
    const std::shared_ptr<FlxSprite> sprite = it->second;
    song().removeObject(sprite);
    // Out of the scene for good (no host function adds it back): its picture goes, it stays an
    // actor, and only what it still holds stays charged.
    sprite->set_frames(nullptr);
    sprite->framePixels = nullptr;
    rechargeHost(sprite, kBareSpriteBytes + it->first.size());
    return true;
}

void ModchartState::checkCharacter(const std::string& key) const {
    const characters::Row* row = characters::find(key);
    if (!row) return;  // drawn as the placeholder
    // The atlas the character takes (as Character does).
    const std::string atlas(CharacterLook::firemode && !row->fireAtlas.empty() ? row->fireAtlas : row->atlas);
    const Paths::Library library =
        row->library.empty() ? Paths::Library() : Paths::Library(std::string(row->library));
    const bool packer = row->kind == characters::AtlasKind::Packer;
    const std::string image = Paths::getPath("images/" + atlas + ".png", platform::AssetType::IMAGE, library);
    const std::string description =
        Paths::getPath("images/" + atlas + (packer ? ".txt" : ".xml"), platform::AssetType::TEXT, library);
    const std::string who = "the character " + key + ": ";
    // Cut already: only its frames count (each animation looks through all of them).
    if (const auto graphic = FlxG::bitmap ? FlxG::bitmap->get(image) : nullptr) {
        if (const auto frames = flixel::graphics::frames::FlxAtlasFrames::findFrame(graphic)) {
            if (frames->frames.size() > kMaxAtlasFrames)
                throw platform::Error(who + "its atlas has " + std::to_string(frames->frames.size()) +
                                      " frames (" + std::to_string(kMaxAtlasFrames) +
                                      " at most for a script's character)");
            return;
        }
    } else if (const auto file = platform::Assets::getPath(image)) {
        checkPicture(image, *file);
    }
    if (const auto file = platform::Assets::getPath(description)) {
        std::error_code error;
        const std::uintmax_t bytes = std::filesystem::file_size(*file, error);
        if (!error && bytes > kMaxAtlasFileBytes)
            throw platform::Error(who + "its atlas description " + description + " is " + bytesText(bytes) +
                                  " (" + bytesText(kMaxAtlasFileBytes) +
                                  " at most for a script's character)");
    }
}

namespace {

// A character the script swaps in, refused before it takes the stage when its atlas has more
// frames than a script's character may (cut now, its description within the bound of bytes).
template <class Made>
std::shared_ptr<Made> checkedCharacter(std::shared_ptr<Made> made, const std::string& key) {
    const std::size_t frames = made->frames ? made->frames->frames.size() : 0;
    if (frames > ModchartState::kMaxAtlasFrames)
        throw platform::Error("the character " + key + ": its atlas has " + std::to_string(frames) +
                              " frames (" + std::to_string(ModchartState::kMaxAtlasFrames) +
                              " at most for a script's character)");
    return made;
}

}  // namespace

void ModchartState::prepareSwaps(std::string_view text) {
    std::vector<std::string> keys;
    for (const std::string_view call :
         {std::string_view("changeDadCharacter"), std::string_view("changeBoyfriendCharacter")}) {
        for (std::size_t at = text.find(call);
             at != std::string_view::npos && keys.size() < kMaxPreparedCharacters;
             at = text.find(call, at + 1)) {
            std::size_t i = at + call.size();
            const auto skipSpaces = [&] {
                while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
            };
            skipSpaces();
            if (i >= text.size() || text[i] != '(') continue;
            ++i;
            skipSpaces();
            if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) continue;
            const std::size_t end = text.find(text[i], i + 1);
            if (end == std::string_view::npos || end - i - 1 > LuaArgs::kMaxKeptText) continue;
            const std::string key(text.substr(i + 1, end - i - 1));
            if (characters::find(key) && std::find(keys.begin(), keys.end(), key) == keys.end())
                keys.push_back(key);
        }
    }
    for (const std::string& key : keys) {
        // Past the bounds, or unreadable: the swap itself says so when the script asks for it.
        try {
            checkCharacter(key);
            _preparedCharacters.push_back(
                checkedCharacter(std::make_shared<Character>(0, 0, key, false), key));
        } catch (const std::exception& e) {
            TRACE("Modchart: the character " + key + " was not built ahead: " + e.what());
        }
    }
}

void ModchartState::changeDadCharacter(const std::string& key) {
    PlayState& st = song();
    checkCharacter(key);
    const auto old = _session.dadSprite;
    const double x = old ? old->x : 0, y = old ? old->y : 0;
    auto made = checkedCharacter(std::make_shared<Character>(x, y, key, false), key);
    st.removeObject(old);
    _session.castOpponent(std::move(made));
    st.addObject(_session.dadSprite);
    showIcon(st.hud().iconP2.get(), key, false);
}

void ModchartState::changeBoyfriendCharacter(const std::string& key) {
    PlayState& st = song();
    checkCharacter(key);
    const auto old = _session.boyfriendSprite;
    const double x = old ? old->x : 0, y = old ? old->y : 0;
    auto made = checkedCharacter(std::make_shared<Boyfriend>(x, y, key), key);
    st.removeObject(old);
    _session.castPlayer(std::move(made));
    st.addObject(_session.boyfriendSprite);
    showIcon(st.hud().iconP1.get(), key, true);
}
