#include "scripting/ModchartState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <span>
#include <type_traits>
#include <utility>

#include "content/ContentTable.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSprite.h"
#include "engine/text/FlxText.h"
#include "engine/util/FlxTimer.h"
#include "platform/Error.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "platform/TraceGate.h"
#include "platform/app/Window.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/Stage.h"
#include "play/PlayState.h"
#include "scripting/LuaSandbox.h"
#include "scripting/ModchartCalls.h"
#include "scripting/ScriptLog.h"
#include "song/Conductor.h"
#include "song/ScreenMakers.h"
#include "util/RecordField.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <luajit.h>
}

using flixel::FlxG;
using platform::Dynamic;

lua_State* ModchartState::lua = nullptr;
std::map<std::string, std::shared_ptr<flixel::FlxSprite>, std::less<>> ModchartState::luaSprites;

namespace {

// Tables read back from a script stop at this depth and this many entries (deeper or longer parts
// read as null), so a hostile table cannot make the host recurse or allocate without end.
constexpr int kMaxTableDepth = 16;
constexpr int kMaxTableEntries = 4096;

// The dispatcher of every host function: upvalue 1 is the state, 2 the entry. The host's work is
// a HostCall: not the script's time, drawn from the host allowance (a call starts only while the
// allowance has time left, and finishes), so one slow call (a character swap) never stops the
// script and a loop of them does; a quick entry's is the script's time whole.
int dispatch(lua_State* L) {
    auto* self = static_cast<ModchartState*>(lua_touserdata(L, lua_upvalueindex(1)));
    const auto* entry = static_cast<const HostEntry*>(lua_touserdata(L, lua_upvalueindex(2)));
    const int count = lua_gettop(L);
    if (count > LuaArgs::kMaxArguments) return luaL_error(L, "> 5 arguments is not supported");
    int results = 0;
    std::string failure;
    bool failed = false;
    {
        const LuaSandbox::HostCall host(L, entry->quick ? LuaSandbox::Work::Quick : LuaSandbox::Work::Timed);
        // What the host logs for the script (a swap's lines) is within the script's bound of output.
        const platform::TraceGate gate(&ScriptLog::admitLine, &LuaSandbox::of(L).log());
        // No C++ exception crosses into Lua: the message is raised once the handler has ended.
        // Lua's own errors (raised by the API calls a host function makes) pass through untouched.
        try {
            LuaArgs args(L, count);
            results = entry->function(*self, args);
        } catch (const std::exception& e) {
            failed = true;
            try {
                failure = std::string(entry->name) + ": " + e.what();
            } catch (const std::exception&) {
                failure.clear();
            }
        }
    }
    if (failed) {
        lua_settop(L, count);
        if (failure.empty())
            lua_pushstring(L, entry->name);
        else
            lua_pushlstring(L, failure.data(), failure.size());
        std::string().swap(failure);
        return lua_error(L);
    }
    return results;
}

// The frame the script's budget is counted in: the game's clock changes every display frame.
uint64_t currentFrame() {
    return FlxG::game ? static_cast<uint32_t>(FlxG::game->ticks) : 0;
}

// The text of an error on top of the stack, cut to what the HUD can hold; `whole` is the length
// the script gave it.
struct ErrorText {
    std::string text;
    std::size_t whole = 0;
};
ErrorText errorText(lua_State* L) {
    if (lua_type(L, -1) != LUA_TSTRING) {
        std::string text = std::string("(error object is a ") + lua_typename(L, lua_type(L, -1)) + " value)";
        const std::size_t whole = text.size();
        return {std::move(text), whole};
    }
    size_t size = 0;
    const char* message = lua_tolstring(L, -1, &size);
    constexpr size_t kMaxMessage = 4096;
    return {std::string(message, std::min(size, kMaxMessage)), size};
}

// The first words of a failed load's box: the script could not be read or compiled, or its main
// chunk raised an error; and one whose main chunk was stopped by its budget.
constexpr const char* kCompileErrorHead = "LUA COMPILE ERROR:\n";
constexpr const char* kStoppedHead = "LUA SCRIPT STOPPED:\n";
// The same in the log, where each is one line: the head, then the script's text on it. A main
// chunk that raised an error is no compile error there.
constexpr const char* kCompileErrorLine = "LUA COMPILE ERROR: ";
constexpr const char* kStoppedLine = "LUA SCRIPT STOPPED: ";
// Distinct places whose first error is remembered (so that it is logged once).
constexpr std::size_t kMaxLoggedPlaces = 256;

// A host job run inside a protected call: `run(work, L)`; a C++ exception it throws becomes a
// Lua error here, after the handler.
struct Job {
    void* work;
    void (*run)(void*, lua_State*);
};

int runJob(lua_State* L) {
    auto* job = static_cast<Job*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    bool failed = false;
    try {
        job->run(job->work, L);
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed) return luaL_error(L, "the host ran out of memory reading the script's values");
    return 0;
}

platform::Window* songWindow() {
    auto* stage = FlxG::get_stage();
    return stage ? stage->get_window() : nullptr;
}

double savedNumber(const char* key) {
    const Dynamic& v = RecordField::saved(key);
    return v.isNumber() ? v.asFloat() : 0.0;
}

double savedFlag(const char* key) {
    return RecordField::truthy(RecordField::saved(key)) ? 1.0 : 0.0;
}

}  // namespace

std::shared_ptr<ModchartState> ModchartState::createModchartState(SongSession& session) {
    return std::make_shared<ModchartState>(session);
}

ModchartState::ModchartState(SongSession& session) : _session(session) {
    load();
}

ModchartState::~ModchartState() {
    closeState();
}

bool ModchartState::isOpen() const {
    return _sandbox && _sandbox->isOpen();
}

std::size_t ModchartState::scriptMemory() const {
    return _sandbox ? _sandbox->memoryUsed() + _sandbox->hostMemory() : 0;
}

std::size_t ModchartState::hostMemory() {
    if (!isOpen()) return 0;
    sweepHost();
    return _sandbox->hostMemory();
}

void ModchartState::newFrame() {
    if (_sandbox) _sandbox->newFrame();
}

void ModchartState::resetStatics() {
    lua = nullptr;
    luaSprites.clear();
    LuaSandbox::useSteadyClocks();
}

void ModchartState::load() {
    TRACE("opening a lua state (because we are cool :))");
    _songKey = content::songFolder(_session.SONG.get("song").toString());
    _scriptPath = "data/" + _songKey + "/modchart.lua";
    // One state at a time: a state left open by an earlier song is closed first.
    lua = nullptr;
    luaSprites.clear();
    _sandbox = std::make_unique<LuaSandbox>("data/" + _songKey);
    if (!_sandbox->isOpen()) return failLoad("could not make a Lua state");
    lua = _sandbox->state();
    TRACE("Lua version: Lua 5.1");
    TRACE(std::string("LuaJIT version: ") + LUAJIT_VERSION);
    lua_State* L = _sandbox->state();
    // The table the host reads and writes: the script's setfenv(0, t) does not move it.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    _globalsRef = luaL_ref(L, LUA_REGISTRYINDEX);

    if (!platform::ContentPaths::isPlainName(_songKey)) return failLoad("the song has no plain folder name");
    std::string error;
    const std::optional<std::string> text = platform::ContentPaths::readText(_scriptPath, &error);
    if (!text) return failLoad(_scriptPath + ": " + error);
    _sandbox->beginFrame(currentFrame());
    _sandbox->newLoad();
    if (_sandbox->load(*text, "@" + _scriptPath) != 0) {
        const ErrorText message = errorText(L);
        return failLoad(message.text, LoadFailure::Compile, message.whole);
    }
    if (_sandbox->pcall(0, LUA_MULTRET) != 0) {
        // Stopped by its budget, it is no compile error: the box says which budget.
        if (const char* stop = _sandbox->stopMessage()) return failLoad(stop, LoadFailure::Stopped);
        const ErrorText message = errorText(L);
        return failLoad(message.text, LoadFailure::Raised, message.whole);
    }
    lua_settop(L, 0);

    setGlobals();
    registerCallbacks();
    if (isOpen()) prepareSwaps(*text);
    const auto& strums = PlayState::strumLineNotes;
    const int32_t count = strums ? static_cast<int32_t>(strums->members.size()) : 0;
    for (int32_t i = 0; i < count && isOpen(); ++i) {
        const auto& arrow = strums->members[static_cast<size_t>(i)];
        if (!arrow) continue;
        const std::string index = std::to_string(i);
        TRACE(platform::formatFloat(arrow->x) + " " + platform::formatFloat(arrow->y) + " " +
              platform::formatFloat(arrow->angle) + " | strum" + index);
        setVar("defaultStrum" + index + "X", Dynamic(std::floor(arrow->x)));
        setVar("defaultStrum" + index + "Y", Dynamic(std::floor(arrow->y)));
        setVar("defaultStrum" + index + "Angle", Dynamic(std::floor(arrow->angle)));
        TRACE("Adding strum" + index);
    }
}

void ModchartState::failLoad(const std::string& message, LoadFailure why, std::size_t whole) {
    _loadFailed = true;
    const bool stopped = why == LoadFailure::Stopped;
    if (auto* window = songWindow(); window && !window->headless()) {
        window->alert((stopped ? kStoppedHead : kCompileErrorHead) +
                          ScriptLog::escape(message, ScriptLog::kMaxLineBytes, whole),
                      kErrorBoxTitle);
    } else {
        const std::string head = std::string(kErrorBoxTitle) + ": " +
                                 (why == LoadFailure::Compile ? kCompileErrorLine : kStoppedLine);
        // A stop names its budget; an error of the main chunk says where it came from.
        log(why == LoadFailure::Raised ? head + "the main chunk raised an error: " : head, message, whole);
    }
    closeState();
    ScreenMakers::loadAndSwitch(ScreenMakers::mainMenu(), _session, false);
}

void ModchartState::setGlobals() {
    PlayState* song = PlayState::instance;
    const auto& hud = song ? song->camHUD : nullptr;
    const auto& game = FlxG::camera;
    const Dynamic& saved = RecordField::saved("scrollSpeed");
    double speed = 0;
    if (saved.isNumber())
        speed = saved.asFloat() == 1 ? _session.SONG.get("speed").floatOr(0) : saved.asFloat();

    setVar("difficulty", Dynamic(_session.storyDifficulty));
    setVar("bpm", Dynamic(Conductor::bpm));
    setVar("scrollspeed", Dynamic(speed));
    setVar("fpsCap", Dynamic(savedNumber("fpsCap")));
    setVar("downscroll", Dynamic(savedFlag("downscroll")));
    setVar("flashing", Dynamic(savedFlag("flashing")));
    setVar("distractions", Dynamic(savedFlag("distractions")));
    setVar("curStep", Dynamic(0));
    setVar("curBeat", Dynamic(0));
    setVar("crochet", Dynamic(Conductor::stepCrochet));
    setVar("safeZoneOffset", Dynamic(Conductor::safeZoneOffset));
    setVar("hudZoom", Dynamic(hud ? hud->zoom : 1.0));
    setVar("cameraZoom", Dynamic(game ? game->zoom : 1.0));
    setVar("cameraAngle", Dynamic(game ? game->angle : 0.0));
    setVar("camHudAngle", Dynamic(hud ? hud->angle : 0.0));
    setVar("followXOffset", Dynamic(0));
    setVar("followYOffset", Dynamic(0));
    setVar("showOnlyStrums", Dynamic(false));
    setVar("strumLine1Visible", Dynamic(true));
    setVar("strumLine2Visible", Dynamic(true));
    setVar("screenWidth", Dynamic(FlxG::width));
    setVar("screenHeight", Dynamic(FlxG::height));
    setVar("windowWidth", Dynamic(FlxG::width));
    setVar("windowHeight", Dynamic(FlxG::height));
    setVar("hudWidth", Dynamic(hud ? hud->width : 0));
    setVar("hudHeight", Dynamic(hud ? hud->height : 0));
    setVar("mustHit", Dynamic(false));
    setVar("strumLineY", Dynamic(song && song->noteField().strumLine ? song->noteField().strumLine->y : 0.0));
}

void ModchartState::registerCallbacks() {
    if (!isOpen()) return;
    // Stored raw: a metatable the script gave its globals does not decide whether they exist.
    guarded("", "registering the host functions", [this](lua_State* L) {
        pushGlobals(L);
        for (auto list : {actorFunctions(), songFunctions(), tweenFunctions()}) {
            for (const HostEntry& entry : list) {
                lua_pushstring(L, entry.name);
                lua_pushlightuserdata(L, this);
                lua_pushlightuserdata(L, const_cast<HostEntry*>(&entry));
                lua_pushcclosure(L, dispatch, 2);
                lua_rawset(L, -3);
            }
        }
    });
}

// ---- calls into the script ----

void ModchartState::pushGlobals(lua_State* L) const {
    lua_rawgeti(L, LUA_REGISTRYINDEX, _globalsRef);
}

template <class Work>
int ModchartState::guarded(std::string_view what, std::string_view name, Work&& work) {
    lua_State* L = _sandbox->state();
    _sandbox->beginFrame(currentFrame());
    const int top = lua_gettop(L);
    using W = std::remove_reference_t<Work>;
    Job job{&work, [](void* w, lua_State* state) { (*static_cast<W*>(w))(state); }};
    ++_depth;
    const int status = _sandbox->protect(runJob, &job);
    --_depth;
    if (status != 0) {
        // A stopped call reports the stop, whatever Lua made of it (a stopped state's allocations
        // fail, so a host read after the stop says "not enough memory").
        const char* stop = _sandbox->stopMessage();
        const ErrorText message = stop                  ? ErrorText{stop, std::strlen(stop)}
                                  : lua_gettop(L) > top ? errorText(L)
                                                        : ErrorText{"the Lua stack is full", 21};
        reportError(std::string(what) + std::string(name), message.text, message.whole);
    }
    if (isOpen()) lua_settop(L, top);
    if (_depth == 0 && isOpen() && _sandbox->stopped() != LuaSandbox::Stop::None) {
        const auto why = [this]() -> std::string {
            switch (_sandbox->stopped()) {
                case LuaSandbox::Stop::Memory:
                    return "over its memory budget";
                case LuaSandbox::Stop::HostHeld:
                    return "its host calls held the frame past " +
                           std::to_string(LuaSandbox::kLongHostCall.count() / 1000) + " ms " +
                           std::to_string(_sandbox->heldFrames()) + " times";
                default:
                    return "over its time budget";
            }
        };
        TRACE("Modchart closed (" + why() + "); the song goes on without it");
        closeState();
    }
    return status;
}

int ModchartState::invoke(std::string_view hook, std::span<const Dynamic> args,
                          std::optional<std::string>* text) {
    if (!isOpen()) return LUA_ERRRUN;
    bool called = false;
    // A hook's name once pinned is pushed without making it again (most hooks a script leaves
    // out: their names would be made anew at every call).
    const int pinned = pinnedName(hook);
    const int status = guarded("", hook, [&](lua_State* L) {
        pushGlobals(L);
        if (pinned != LUA_NOREF)
            lua_rawgeti(L, LUA_REGISTRYINDEX, pinned);
        else
            lua_pushlstring(L, hook.data(), hook.size());
        lua_gettable(L, -2);
        // Not defined (the ordinary case) or not a function: nothing to call.
        if (!lua_isfunction(L, -1)) return;
        called = true;
        luaL_checkstack(L, static_cast<int>(args.size()) + 4, "too many arguments");
        for (const Dynamic& a : args) pushDynamic(a, 0);
        lua_call(L, static_cast<int>(args.size()), 1);
        if (text && (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER)) {
            size_t size = 0;
            const char* s = lua_tolstring(L, -1, &size);
            *text = std::string(s, size);
        }
    });
    if (pinned == LUA_NOREF && status == 0) pinName(hook);
    return status == 0 && !called ? LUA_ERRRUN : status;
}

void ModchartState::call(const std::string& hook, double first, double second) {
    const Dynamic args[] = {Dynamic(first), Dynamic(second)};
    invoke(hook, args, nullptr);
}

void ModchartState::call(const std::string& hook, const std::string& argument) {
    const Dynamic args[] = {Dynamic(argument)};
    invoke(hook, args, nullptr);
}

void ModchartState::call(const std::string& hook) {
    invoke(hook, {}, nullptr);
}

void ModchartState::call(const std::string& hook, double argument) {
    const Dynamic args[] = {Dynamic(argument)};
    invoke(hook, args, nullptr);
}

std::optional<std::string> ModchartState::executeState(const std::string& name,
                                                       const std::vector<Dynamic>& args) {
    std::optional<std::string> out;
    if (invoke(name, args, &out) != 0) return std::nullopt;
    return out;
}

Dynamic ModchartState::callLua(const std::string& name, const std::vector<Dynamic>& args,
                               const std::optional<std::string>& type) {
    return convert(Dynamic(invoke(name, args, nullptr)), type);
}

Dynamic ModchartState::convert(const Dynamic& value, const std::optional<std::string>& type) {
    if (!value.isString() || !type) return value;
    const std::string& text = value.asString();
    if (*type == "float") return Dynamic(platform::parseFloat(text));
    if (*type == "int") {
        const auto v = platform::parseInt(text);
        return v ? Dynamic(*v) : Dynamic();
    }
    if (*type == "bool") return Dynamic(text == "true");
    return value;
}

// ---- globals ----

int ModchartState::pinnedName(std::string_view name) const {
    const auto it = _pinnedNames.find(name);
    return it == _pinnedNames.end() ? LUA_NOREF : it->second;
}

// Pins a name the host used (a few hundred at most, each short), so that its next use is quick.
void ModchartState::pinName(std::string_view name) {
    if (!isOpen() || _pinnedNames.size() >= kMaxPinnedNames || name.size() > kMaxPinnedNameBytes ||
        pinnedName(name) != LUA_NOREF)
        return;
    lua_State* L = _sandbox->state();
    if (!lua_checkstack(L, 3)) return;
    struct Pin {
        std::string_view name;
        int ref = LUA_NOREF;
    } pin{name};
    const int status = lua_cpcall(
        L,
        [](lua_State* state) {
            auto* p = static_cast<Pin*>(lua_touserdata(state, 1));
            lua_pushlstring(state, p->name.data(), p->name.size());
            p->ref = luaL_ref(state, LUA_REGISTRYINDEX);
            return 0;
        },
        &pin);
    // Without memory for it the name is only not pinned.
    if (status != 0) {
        lua_pop(L, 1);
        return;
    }
    _pinnedNames.emplace(std::string(name), pin.ref);
}

// The pushes below need three slots: a C function is given LUA_MINSTACK of them, and so is the
// host outside any call, so this holds wherever the host is while it has pushed little. Once the
// frame's budget is spent the protected way is taken, which stops the script as any entry would.
namespace {
bool quickAccess(lua_State* L, const LuaSandbox& sandbox) {
    return lua_gettop(L) + 3 <= LUA_MINSTACK && sandbox.budgetLeft();
}
}  // namespace

// A write to a global that exists: a raw write does what lua_settable would (a __newindex is only
// asked for a global that does not exist), stores into the slot the global has (no memory), and
// runs no script code.
bool ModchartState::setQuickly(std::string_view name, double number) {
    const int ref = pinnedName(name);
    lua_State* L = _sandbox->state();
    if (ref == LUA_NOREF || !quickAccess(L, *_sandbox)) return false;
    const int top = lua_gettop(L);
    pushGlobals(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_pushvalue(L, -1);
    lua_rawget(L, -3);
    const bool exists = !lua_isnil(L, -1);
    if (exists) {
        lua_pop(L, 1);
        lua_pushnumber(L, number);
        lua_rawset(L, -3);
    }
    lua_settop(L, top);
    return exists;
}

// A read of a global that holds a number or a flag: what lua_gettable would give (an __index is
// only asked for a global that does not exist), and nothing to convert that could take long.
bool ModchartState::getQuickly(std::string_view name, Dynamic& value) {
    const int ref = pinnedName(name);
    lua_State* L = _sandbox->state();
    if (ref == LUA_NOREF || !quickAccess(L, *_sandbox)) return false;
    const int top = lua_gettop(L);
    pushGlobals(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_rawget(L, -2);
    bool got = true;
    switch (lua_type(L, -1)) {
        case LUA_TNUMBER:
            value = Dynamic(static_cast<double>(lua_tonumber(L, -1)));
            break;
        case LUA_TBOOLEAN:
            value = Dynamic(lua_toboolean(L, -1) != 0);
            break;
        default:
            got = false;
            break;
    }
    lua_settop(L, top);
    return got;
}

void ModchartState::setVar(std::string_view name, const Dynamic& value) {
    if (!isOpen()) return;
    double number = 0;
    if (value.isBool())
        number = value.asBool() ? 1 : 0;
    else if (value.isNumber())
        number = value.asFloat();
    if (setQuickly(name, number)) return;
    const int status = guarded("global ", name, [&](lua_State* L) {
        pushGlobals(L);
        lua_pushlstring(L, name.data(), name.size());
        lua_pushnumber(L, number);
        lua_settable(L, -3);
    });
    if (status == 0) pinName(name);
}

Dynamic ModchartState::getVar(std::string_view name, std::string_view type) {
    if (!isOpen()) return {};
    Dynamic value;
    if (getQuickly(name, value)) return value;
    const int status = guarded("global ", name, [&](lua_State* L) {
        pushGlobals(L);
        lua_pushlstring(L, name.data(), name.size());
        lua_gettable(L, -2);
        Conversion conversion;
        value = toDynamic(-1, 0, conversion);
        if (conversion.visited > kMaxTableEntries) value = Dynamic();
    });
    if (status == 0) pinName(name);
    if (value.isNull()) return value;
    // Only text is converted by type: numbers and flags come back as they are.
    if (!value.isString()) return value;
    return convert(value, std::string(type));
}

Dynamic ModchartState::toDynamic(int index, int depth, Conversion& conversion) const {
    lua_State* L = _sandbox->state();
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN:
            return Dynamic(lua_toboolean(L, index) != 0);
        case LUA_TNUMBER:
            return Dynamic(static_cast<double>(lua_tonumber(L, index)));
        case LUA_TSTRING: {
            size_t size = 0;
            const char* s = lua_tolstring(L, index, &size);
            return Dynamic(std::string(s, size));
        }
        case LUA_TTABLE:
            break;
        default:
            return {};
    }
    if (depth >= kMaxTableDepth || conversion.visited > kMaxTableEntries || !lua_checkstack(L, 4)) return {};
    const int table = index < 0 ? lua_gettop(L) + index + 1 : index;
    // A table met again on its own path (one holding itself) reads as null.
    const void* identity = lua_topointer(L, table);
    for (int i = 0; i < depth && i < kMaxTableDepth; ++i)
        if (conversion.path[i] == identity) return {};
    if (depth < kMaxTableDepth) conversion.path[depth] = identity;
    // An array when every key is a whole number, else a record keyed by the keys' text. Every
    // entry of every table counts against one cap for the whole value.
    bool whole = true;
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
        lua_pop(L, 1);
        if (++conversion.visited > kMaxTableEntries) {
            lua_pop(L, 1);
            return {};
        }
        if (lua_type(L, -1) != LUA_TNUMBER) {
            whole = false;
        } else {
            const double k = lua_tonumber(L, -1);
            if (k != std::floor(k) || k < 1 || k > kMaxTableEntries) whole = false;
        }
    }
    if (whole) {
        platform::DynamicArray items;
        lua_pushnil(L);
        while (lua_next(L, table) != 0) {
            const auto k = static_cast<size_t>(lua_tonumber(L, -2));
            if (items.size() < k) items.resize(k);
            items[k - 1] = toDynamic(-1, depth + 1, conversion);
            lua_pop(L, 1);
        }
        return Dynamic(std::move(items));
    }
    Dynamic record = Dynamic::record();
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
        // A copy of the key: converting the key in place would upset the traversal.
        lua_pushvalue(L, -2);
        const char* key = lua_tostring(L, -1);
        if (key) record.set(key, toDynamic(-2, depth + 1, conversion));
        lua_pop(L, 2);
    }
    return record;
}

void ModchartState::pushDynamic(const Dynamic& value, int depth) {
    lua_State* L = _sandbox->state();
    lua_checkstack(L, 3);
    switch (value.type()) {
        case Dynamic::Type::Bool:
            lua_pushboolean(L, value.asBool());
            return;
        case Dynamic::Type::Int:
        case Dynamic::Type::Float:
            lua_pushnumber(L, value.asFloat());
            return;
        case Dynamic::Type::String:
            lua_pushlstring(L, value.asString().data(), value.asString().size());
            return;
        case Dynamic::Type::Array:
            if (depth < kMaxTableDepth) {
                lua_newtable(L);
                const auto& items = value.asArray();
                for (size_t i = 0; i < items.size(); ++i) {
                    pushDynamic(items[i], depth + 1);
                    lua_rawseti(L, -2, static_cast<int>(i + 1));
                }
                return;
            }
            break;
        case Dynamic::Type::Record:
            if (depth < kMaxTableDepth) {
                lua_newtable(L);
                for (const auto& [k, v] : value.asRecord().entries()) {
                    pushDynamic(v, depth + 1);
                    lua_setfield(L, -2, k.c_str());
                }
                return;
            }
            break;
        default:
            break;
    }
    lua_pushnil(L);
}

// ---- helpers over any Lua stack ----

namespace {

// The registry slot a value is built into before it is pushed.
char kPushSlot;

// Pushes the value; may raise a Lua error (memory, stack), so it runs inside a protected call.
// Deeper than the tables read back, and kinds Lua has no form for, push nil.
void pushRaw(lua_State* L, const Dynamic& value, int depth, bool asRecord) {
    luaL_checkstack(L, 3, "value too deep");
    if (asRecord || value.isRecord()) {
        if (depth >= kMaxTableDepth || !value.isRecord()) return lua_pushnil(L);
        lua_newtable(L);
        for (const auto& [k, v] : value.asRecord().entries()) {
            lua_pushlstring(L, k.data(), k.size());
            pushRaw(L, v, depth + 1, false);
            lua_rawset(L, -3);
        }
        return;
    }
    switch (value.type()) {
        case Dynamic::Type::Bool:
            return lua_pushboolean(L, value.asBool());
        case Dynamic::Type::Int:
        case Dynamic::Type::Float:
            return lua_pushnumber(L, value.asFloat());
        case Dynamic::Type::String:
            return lua_pushlstring(L, value.asString().data(), value.asString().size());
        case Dynamic::Type::Array: {
            if (depth >= kMaxTableDepth) return lua_pushnil(L);
            const auto& items = value.asArray();
            lua_createtable(L, static_cast<int>(std::min<size_t>(items.size(), 1u << 20)), 0);
            for (size_t i = 0; i < items.size(); ++i) {
                pushRaw(L, items[i], depth + 1, false);
                lua_rawseti(L, -2, static_cast<int>(i + 1));
            }
            return;
        }
        default:
            return lua_pushnil(L);
    }
}

struct PushJob {
    const Dynamic* value;
    bool asRecord;
};

int pushIntoSlot(lua_State* L) {
    const auto* job = static_cast<const PushJob*>(lua_touserdata(L, 1));
    lua_pushlightuserdata(L, &kPushSlot);
    pushRaw(L, *job->value, 0, job->asRecord);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return 0;
}

// Builds the value protected (a table may need memory the state has not got) and pushes it from
// the registry slot, which takes no memory; on failure nothing is pushed.
bool pushProtected(lua_State* L, const Dynamic& value, bool asRecord) {
    if (!L || !lua_checkstack(L, 4)) return false;
    PushJob job{&value, asRecord};
    if (lua_cpcall(L, pushIntoSlot, &job) != 0) {
        lua_pop(L, 1);
        return false;
    }
    lua_pushlightuserdata(L, &kPushSlot);
    lua_rawget(L, LUA_REGISTRYINDEX);
    // The slot exists now: clearing it takes no memory either.
    lua_pushlightuserdata(L, &kPushSlot);
    lua_pushnil(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return true;
}

[[noreturn]] void typeError(int code) {
    throw platform::Error("you don goofed up. lua type error (" + std::to_string(code) + ")");
}

}  // namespace

std::optional<std::string> ModchartState::getLuaErrorMessage(lua_State* state) const {
    if (!state || lua_gettop(state) == 0) return std::nullopt;
    std::optional<std::string> text;
    if (lua_type(state, -1) == LUA_TSTRING) {
        size_t size = 0;
        const char* s = lua_tolstring(state, -1, &size);
        text.emplace(s, size);
    } else if (lua_type(state, -1) == LUA_TNUMBER) {
        // Lua's own number text, made here: converting in place would need the state's memory.
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.14g", static_cast<double>(lua_tonumber(state, -1)));
        text.emplace(buf);
    }
    lua_pop(state, 1);
    return text;
}

Dynamic ModchartState::getType(lua_State* state, int index) const {
    if (!state) typeError(LUA_TNONE);
    const int top = lua_gettop(state);
    const int at = index < 0 ? top + index + 1 : index;
    if (at < 1 || at > top) typeError(LUA_TNONE);
    const int type = lua_type(state, at);
    switch (type) {
        case LUA_TNIL:
            return {};
        case LUA_TNUMBER:
            return Dynamic(static_cast<double>(lua_tonumber(state, at)));
        case LUA_TSTRING: {
            size_t size = 0;
            const char* s = lua_tolstring(state, at, &size);
            return Dynamic(std::string(s, size));
        }
        case LUA_TBOOLEAN:
            return Dynamic(lua_toboolean(state, at) != 0);
        default:
            typeError(type);
    }
}

platform::DynamicArray ModchartState::getReturnValues(lua_State* state) const {
    platform::DynamicArray values;
    if (!state) return values;
    const int top = lua_gettop(state);
    values.resize(static_cast<size_t>(top));
    std::optional<platform::Error> refused;
    for (int i = top; i >= 1; --i) {
        try {
            values[static_cast<size_t>(i - 1)] = getType(state, -1);
        } catch (const platform::Error& e) {
            if (!refused) refused = e;
        }
        lua_pop(state, 1);
    }
    if (refused) throw *refused;
    return values;
}

bool ModchartState::toLua(lua_State* state, const Dynamic& value) {
    switch (value.type()) {
        case Dynamic::Type::Null:
            if (!state || !lua_checkstack(state, 1)) return false;
            lua_pushnil(state);
            return true;
        case Dynamic::Type::Record:
            return objectToLua(state, value);
        case Dynamic::Type::Bool:
        case Dynamic::Type::Int:
        case Dynamic::Type::Float:
        case Dynamic::Type::String:
        case Dynamic::Type::Array:
            return pushProtected(state, value, false);
        default:
            TRACE("toLua: " + value.toString() + " (a function) is not supported");
            return false;
    }
}

bool ModchartState::objectToLua(lua_State* state, const Dynamic& record) {
    if (!record.isRecord()) {
        TRACE("objectToLua: " + record.toString() + " is not a structure");
        return false;
    }
    return pushProtected(state, record, true);
}

// ---- errors and closing ----

void ModchartState::log(std::string_view head, std::string_view text, std::size_t whole) {
    if (_sandbox)
        _sandbox->log().write(head, text, whole);
    else
        TRACE(std::string(head) + ScriptLog::escape(text, ScriptLog::kMaxLineBytes, whole));
}

void ModchartState::reportError(std::string_view where, std::string_view message, std::size_t whole) {
    const auto known = std::find_if(_loggedPlaces.begin(), _loggedPlaces.end(),
                                    [&](const LoggedPlace& p) { return p.place == where; });
    if (known != _loggedPlaces.end()) {
        // Logged once; how many more there were is said when the script closes.
        ++known->dropped;
    } else {
        // Places are named by the script too (a tween's completion): only so many are kept.
        if (_loggedPlaces.size() < kMaxLoggedPlaces) _loggedPlaces.push_back({std::string(where), 0});
        log("Modchart error in " + ScriptLog::escape(where, 300) + ": ", message, whole);
    }
    if (_firstError.empty()) {
        _firstError = std::string(message);
        if (whole > message.size())
            _firstError += " (" + std::to_string(whole - message.size()) + " more bytes)";
        showErrorLine(_firstError);
    }
}

std::string ModchartState::errorLineText(std::string_view message) {
    // A few lines at the top of the HUD, whatever the script raised: a longer text is cut.
    std::string text = "Modchart error: ";
    size_t lines = 1;
    bool cut = false;
    for (size_t i = 0; i < message.size(); ++i) {
        if (text.size() >= kMaxErrorLineBytes) {
            cut = true;
            break;
        }
        const char c = message[i];
        if (c == '\n' && ++lines > kMaxErrorLines) {
            cut = true;
            break;
        }
        text += (static_cast<unsigned char>(c) < 0x20 && c != '\n') ? ' ' : c;
    }
    if (cut) text += " ...";
    return text;
}

void ModchartState::showErrorLine(const std::string& message) {
    PlayState* song = PlayState::instance;
    if (!song || !song->camHUD) return;
    try {
        _errorLine =
            std::make_shared<flixel::text::FlxText>(10, 10, FlxG::width - 20, errorLineText(message), 16);
    } catch (const std::exception& e) {
        // The line is a courtesy: the song goes on without it.
        TRACE(std::string("Modchart error line not shown: ") + e.what());
        _errorLine.reset();
        return;
    }
    _errorLine->set_color(0xFFFF5050);
    _errorLine->scrollFactor->set(0, 0);
    _errorLine->set_cameras(std::make_shared<flixel::FlxCameraList>(1, song->camHUD));
    song->add(_errorLine);
    std::weak_ptr<flixel::text::FlxText> weak = _errorLine;
    auto timer = std::make_shared<flixel::util::FlxTimer>();
    timer->start(kErrorLineSeconds, [weak](flixel::util::FlxTimer&) {
        auto line = weak.lock();
        if (!line) return;
        if (PlayState::instance) PlayState::instance->remove(line);
        line->set_visible(false);
    });
}

void ModchartState::logDroppedErrors() {
    for (LoggedPlace& p : _loggedPlaces) {
        if (p.dropped == 0) continue;
        TRACE("Modchart error in " + ScriptLog::escape(p.place, 300) + ": " + std::to_string(p.dropped) +
              (p.dropped == 1 ? " later error" : " later errors") + " not logged");
        p.dropped = 0;
    }
}

void ModchartState::closeState() {
    logDroppedErrors();
    if (!_sandbox || !_sandbox->isOpen()) return;
    if (lua == _sandbox->state()) lua = nullptr;
    _sandbox->close();
    _hostObjects.clear();
    _preparedCharacters.clear();
    _pinnedNames.clear();
    // The script's sprites belong to this song: a later song must not reach them.
    luaSprites.clear();
}

void ModchartState::chargeHost(const std::shared_ptr<const void>& owner, std::size_t bytes) {
    if (!isOpen()) throw platform::Error("the script is closed");
    if (_hostObjects.size() >= _sweepAt || !_sandbox->fits(bytes)) sweepHost();
    if (!_sandbox->chargeHost(bytes))
        throw platform::Error("the script's memory budget is spent (" +
                              std::to_string(_sandbox->hostMemory()) + " bytes held by the game for it)");
    _hostObjects.push_back({owner, bytes});
}

void ModchartState::rechargeHost(const std::shared_ptr<const void>& owner, std::size_t bytes) {
    if (!isOpen()) return;
    std::size_t keep = bytes;
    for (HostObject& o : _hostObjects) {
        if (o.owner.owner_before(owner) || owner.owner_before(o.owner)) continue;
        const std::size_t held = std::min(o.bytes, keep);
        _sandbox->releaseHost(o.bytes - held);
        o.bytes = held;
        keep -= held;
    }
}

void ModchartState::sweepHost() {
    std::erase_if(_hostObjects, [this](const HostObject& o) {
        if (!o.owner.expired()) return false;
        _sandbox->releaseHost(o.bytes);
        return true;
    });
    _sweepAt = std::max<std::size_t>(64, _hostObjects.size() * 2);
}

void ModchartState::die() {
    closeState();
}
