#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct lua_State;

// A Lua state for scripts that come from outside: only the base, string, table, math, bit and
// coroutine libraries (no files, processes, raw memory, debug hooks or the compiler's controls),
// text chunks only (bytecode is refused everywhere), `require` limited to "<name>.lua" inside one
// content folder, a memory budget and an instruction budget per protected call.
//
// The JIT compiler is off for the state, so the count hook sees every instruction: a call that runs
// past its budget is stopped with an error, and stopped again at the next check when the script
// catches the first one with pcall. Past the memory budget allocations fail as Lua's "not enough
// memory". Either way the owner should close the state afterwards (stopped() says which).
class LuaSandbox {
public:
    static constexpr std::size_t kMemoryBudget = std::size_t(64) << 20;
    // About 30 ms of the interpreter on this machine.
    static constexpr int64_t kInstructionBudget = 10'000'000;
    // How often (in VM instructions) the count hook looks at the budget.
    static constexpr int kCheckEvery = 1000;

    enum class Stop { None, Time, Memory };

    // `requireFolder` is the content folder (such as "data/my-song") that `require` reads from.
    explicit LuaSandbox(std::string requireFolder);
    ~LuaSandbox();
    LuaSandbox(const LuaSandbox&) = delete;
    LuaSandbox& operator=(const LuaSandbox&) = delete;

    // Null once closed (or when the state could not be made).
    lua_State* state() const { return _L; }
    bool isOpen() const { return _L != nullptr; }

    // Compiles a text chunk and leaves the function on the stack (status 0), or the error text.
    int load(std::string_view text, const std::string& chunkName);
    // lua_pcall under the budgets, which are re-armed when this is the outermost call.
    int pcall(int nargs, int nresults);
    // Why the last protected call was stopped (kept until the next outermost call).
    Stop stopped() const { return _stop; }

    void close();
    std::size_t memoryUsed() const { return _used; }

private:
    static void* allocate(void* ud, void* ptr, std::size_t osize, std::size_t nsize);
    static void countHook(lua_State* L, struct lua_Debug* ar);
    static int require(lua_State* L);
    static int loadText(lua_State* L);
    static LuaSandbox& of(lua_State* L);
    void openLibraries();

    lua_State* _L = nullptr;
    std::string _requireFolder;
    std::size_t _used = 0;
    int64_t _executed = 0;
    int _depth = 0;
    int _requireDepth = 0;
    Stop _stop = Stop::None;
};
