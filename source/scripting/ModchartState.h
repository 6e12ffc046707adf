#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "characters/SongCharacter.h"
#include "engine/reflect/Registry.h"
#include "platform/Dynamic.h"

struct lua_State;
class LuaArgs;
class LuaSandbox;
class SongSession;

namespace platform {
class BitmapData;
}

namespace flixel {
class FlxSprite;
namespace text {
class FlxText;
}
}  // namespace flixel

// A song's modchart: "modchart.lua" of the song's data folder, run in a sandboxed Lua state for the
// length of the song. The song screen creates it at the start of the countdown, calls its hooks
// (through the SongScript calls or executeState), moves globals with setVar / getVar every frame,
// step and beat, and closes it with die on every way out of the song. The script steers the song
// through the host functions registered as globals (cameras, HUD, strums, notes, actors, its own
// sprites, tweens, the background video and the window).
//
// Script errors are logged (the first of each hook, and when the script closes how many more there
// were) and the first is shown on the HUD for a few seconds; a script that runs past its time or
// memory budget, or whose host calls keep holding frames, is closed and the song goes on without
// it. After a failed load, or once closed, every operation does nothing.
class ModchartState : public SongScript, public std::enable_shared_from_this<ModchartState> {
public:
    // The open Lua state, or null.
    static lua_State* lua;
    // The sprites scripts made, by key (emptied when the state closes).
    static std::map<std::string, std::shared_ptr<flixel::FlxSprite>, std::less<>> luaSprites;

    static constexpr const char* kErrorBoxTitle = "Marro Engine Modcharts";
    // How long the first script error stays on the HUD.
    static constexpr double kErrorLineSeconds = 5;

    static std::shared_ptr<ModchartState> createModchartState(SongSession& session);
    // Opens the state and runs the script of the session's song; on a failed load shows the error
    // box and asks for the main menu (the object then stays, closed). The session is the song
    // screen's: its characters are the actors the script names and swaps.
    explicit ModchartState(SongSession& session);
    ~ModchartState() override;
    ModchartState(const ModchartState&) = delete;
    ModchartState& operator=(const ModchartState&) = delete;

    bool isOpen() const;
    bool loadFailed() const { return _loadFailed; }
    const std::string& songKey() const { return _songKey; }
    const std::string& scriptPath() const { return _scriptPath; }
    // The script's memory: its Lua heap and what the game holds for it.
    std::size_t scriptMemory() const;
    // What the game holds for the script now (what it let go given back first).
    std::size_t hostMemory();
    // The first script error of this state (empty when none).
    const std::string& firstError() const { return _firstError; }

    // Calls the hook; its first result as text (a string, or a number's text), else nothing.
    std::optional<std::string> executeState(const std::string& name,
                                            const std::vector<platform::Dynamic>& args);
    // Calls the global function; the status of the protected call (0 on success) through convert.
    platform::Dynamic callLua(const std::string& name, const std::vector<platform::Dynamic>& args,
                              const std::optional<std::string>& type);
    static platform::Dynamic convert(const platform::Dynamic& value, const std::optional<std::string>& type);

    // Helpers over any Lua stack, kept for code outside the song screen (none of it calls them).
    // The text on top of the stack (a string, or a number's text; nothing for other kinds), popped.
    std::optional<std::string> getLuaErrorMessage(lua_State* state) const;
    // The value at a stack index as null, Float, String or Bool; any other kind (and an index
    // outside the stack) throws "you don goofed up. lua type error (" + type code + ")".
    platform::Dynamic getType(lua_State* state, int index) const;
    // Pops every value off the stack, each read with getType; the values bottom first. A kind
    // getType refuses is still popped, and its error thrown once the stack is empty.
    platform::DynamicArray getReturnValues(lua_State* state) const;
    // Pushes a value as the hook arguments are pushed (null nil, flags booleans, numbers, text,
    // arrays as tables from 1, records through objectToLua). Anything else is traced and nothing is
    // pushed; false then, and when the state has no room for the value (nothing pushed either).
    static bool toLua(lua_State* state, const platform::Dynamic& value);
    // Pushes a table of the record's fields (false and nothing pushed as toLua).
    static bool objectToLua(lua_State* state, const platform::Dynamic& record);

    // SongScript: the song screen's hook calls and globals.
    void call(const std::string& hook, double first, double second) override;
    void call(const std::string& hook, const std::string& argument) override;
    void call(const std::string& hook) override;
    void call(const std::string& hook, double argument) override;
    void setVar(std::string_view name, const platform::Dynamic& value) override;
    platform::Dynamic getVar(std::string_view name, std::string_view type) override;
    void die() override;

    // ---- actors, the script's sprites and character swaps ----
    // What a script names: "boyfriend", "dad", "girlfriend", a sprite of the script, a strum index,
    // else a registered member of the song screen. Null when nothing matches.
    flixel::reflect::ObjectRef getActorByName(const std::optional<std::string>& name) const;
    // A registered member of the song screen, read by name (null when there is none).
    flixel::reflect::Value getPropertyByName(const std::string& name) const;
    std::string makeLuaSprite(const std::string& image, const std::string& key, bool drawBehind);
    // A sprite of the song folder's Sparrow atlas `image` (".png" and ".xml"), an animation of 24
    // fps, not looped, for each name from the frames of its prefix; added to the song and kept
    // under the key, `first` playing. Not a host function: no script reaches it.
    std::string makeAnimatedLuaSprite(const std::string& image, const std::vector<std::string>& names,
                                      const std::vector<std::string>& prefixes, const std::string& first,
                                      const std::string& key);
    // destroySprite: the sprite under the key out of the song and its picture let go; it stays
    // under its key, an actor still. False when the key names no sprite.
    bool destroyLuaSprite(std::string_view key);
    void changeDadCharacter(const std::string& key);
    void changeBoyfriendCharacter(const std::string& key);

    // Bounds of what a script loads (its sprites' pictures, the characters it swaps to), far past
    // any real modchart's; past them the host function raises an error the script sees. Any
    // picture: its sides, its pixels, its file.
    static constexpr int32_t kMaxPictureSide = 8192;
    static constexpr int64_t kMaxPicturePixels = int64_t(4096) * 4096;
    static constexpr std::uintmax_t kMaxPictureFileBytes = std::uintmax_t(96) << 20;
    // A picture that was not decoded ahead is decoded in the frame that asks for it: only while
    // the song loads, or when its decode is short. Its work (the bytes its rows inflate to, a
    // quarter more when interlaced, and one a pixel) is what its decode takes, whatever its kind:
    // the slowest pictures to decode (16-bit, interlaced, every row filtered and compressed) take
    // about 10 ns a unit of a 2.4 GHz core, the game's own pictures about 3. At most the work of a
    // picture of twice the game's size in 8-bit RGBA (a character's atlas, a full-window picture
    // twice over); of 16 bits a channel that is some 1.2 M pixels, interlaced 1.7 M. The file is
    // read and checked whole (an animation's frames too, which are not decoded).
    static constexpr int64_t kMaxPlayDecodeWork = int64_t(1024) * (1 + 2048 * 4) + int64_t(2048) * 1024;
    static constexpr std::uintmax_t kMaxPlayDecodeFileBytes = std::uintmax_t(8) << 20;
    // A character's atlas: its description's file (read and cut in some tens of milliseconds),
    // and its frames once cut.
    static constexpr std::uintmax_t kMaxAtlasFileBytes = std::uintmax_t(1) << 20;
    static constexpr std::size_t kMaxAtlasFrames = 8192;

    // The actor behind a name as a sprite (most actors are), or the object found by rule 6.
    struct Actor {
        std::shared_ptr<flixel::FlxSprite> sprite;
        flixel::reflect::ObjectRef other;
        bool found() const { return sprite || !other.isNull(); }
    };
    Actor findActor(std::string_view name, bool isNull = false) const;
    // The actor named by a host function's argument `at` (nil names none).
    Actor findActorAt(LuaArgs& args, int at) const;

    // A line of the script's in the log: `head` as it is, `text` (the script's) escaped, within
    // the bound of the script's output (`whole` as reportError's).
    void log(std::string_view head, std::string_view text, std::size_t whole = 0);
    // A host function ended with an error or the script failed: logged and maybe shown.
    // `whole` is the length of the script's message when `message` is a cut of it.
    void reportError(std::string_view where, std::string_view message, std::size_t whole = 0);
    // What the HUD shows for an error: at most a few lines, cut.
    static std::string errorLineText(std::string_view message);
    static constexpr std::size_t kMaxErrorLineBytes = 300;
    static constexpr std::size_t kMaxErrorLines = 3;

    // Memory the game holds for the script (its sprites, its tweens) while `owner` lives, counted
    // against the script's budget; throws (and stops the script) past it.
    void chargeHost(const std::shared_ptr<const void>& owner, std::size_t bytes);

    // Starts a fresh time budget. The song's frames start one by the game's clock; a test that
    // calls into the script between frames marks its own.
    void newFrame();

    // Back to the start-up values (tests).
    static void resetStatics();

private:
    std::shared_ptr<platform::BitmapData> songImage(const std::string& image) const;
    // Throws (what the script is told) when the picture file `id` at `file`, not decoded yet, is
    // past the bounds of what a script may load now.
    void checkPicture(const std::string& id, const std::filesystem::path& file) const;
    // Throws when the character's atlas is past the bounds (before the swap builds anything).
    void checkCharacter(const std::string& key) const;
    // The characters the script's text swaps to by name (changeDadCharacter("key")), built once
    // while the song loads and kept while the script is open, so that a swap while the song
    // plays finds their pictures decoded and their atlases cut.
    void prepareSwaps(std::string_view text);
    static constexpr std::size_t kMaxPreparedCharacters = 8;
    void load();
    // Why the script could not start: not read or not compiled, its main chunk raised an error,
    // or its main chunk was stopped by its budget (the message says which).
    enum class LoadFailure { Compile, Raised, Stopped };
    void failLoad(const std::string& message, LoadFailure why = LoadFailure::Compile, std::size_t whole = 0);
    void setGlobals();
    void registerCallbacks();
    // Every entry into the script: `work(L)` inside a protected call under the frame's budget; an
    // error is reported under what + name; a stopped script is closed. The status.
    template <class Work>
    int guarded(std::string_view what, std::string_view name, Work&& work);
    // Calls the hook when the script defines one (else LUA_ERRRUN), its first result's text in
    // `text` when asked.
    int invoke(std::string_view hook, std::span<const platform::Dynamic> args,
               std::optional<std::string>* text);
    void pushGlobals(lua_State* L) const;
    // Globals the host reads and writes every frame take a quick way, without a protected entry:
    // their names pinned in the registry (so pushing one takes no memory), the table read and
    // written raw, and only where that gives what the protected way gives (see setVar, getVar).
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    static constexpr std::size_t kMaxPinnedNames = 256;
    static constexpr std::size_t kMaxPinnedNameBytes = 64;
    int pinnedName(std::string_view name) const;
    void pinName(std::string_view name);
    bool setQuickly(std::string_view name, double number);
    bool getQuickly(std::string_view name, platform::Dynamic& value);
    void closeState();
    // One line for each place whose later errors were not logged, with how many.
    void logDroppedErrors();
    void showErrorLine(const std::string& message);
    // One conversion of a script value: entries visited, and the tables on the current path.
    struct Conversion {
        int visited = 0;
        const void* path[16] = {};
    };
    platform::Dynamic toDynamic(int index, int depth, Conversion& conversion) const;
    void pushDynamic(const platform::Dynamic& value, int depth);
    void sweepHost();
    // What `owner` holds for the script now (less than charged: it let go of a part); the rest
    // is given back.
    void rechargeHost(const std::shared_ptr<const void>& owner, std::size_t bytes);

    struct HostObject {
        std::weak_ptr<const void> owner;
        std::size_t bytes;
    };

    SongSession& _session;
    std::unique_ptr<LuaSandbox> _sandbox;
    std::string _songKey;
    std::string _scriptPath;
    std::string _firstError;
    // The places whose first error was logged, and how many of theirs were not logged since.
    struct LoggedPlace {
        std::string place;
        std::size_t dropped;
    };
    std::vector<LoggedPlace> _loggedPlaces;
    std::shared_ptr<flixel::text::FlxText> _errorLine;
    bool _loadFailed = false;
    int _depth = 0;
    int _globalsRef = -1;
    std::vector<HostObject> _hostObjects;
    std::vector<std::shared_ptr<flixel::FlxSprite>> _preparedCharacters;
    // Name -> the registry's reference to the name's string.
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> _pinnedNames;
    std::size_t _sweepAt = 64;
};
