// The library functions of the sandbox that run long in C or call back into Lua from C, in place
// of the stock ones: string.find, match, gmatch and gsub (Lua 5.1's pattern matcher, with the
// clock read as it backtracks and a bound on its recursion), table.sort (with the clock read as it
// compares), the string and table functions whose work grows with their input (the clock read
// after them), collectgarbage (a full
// collection in steps, the collector's settings clamped), coroutine.resume and coroutine.wrap, and tostring.
// Each call from C into Lua checks the C stack first.

#include <algorithm>
#include <cctype>
#include <cstring>

#include "scripting/LuaSandbox.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace sandboxlib {
namespace {

// ---- patterns ----

constexpr char kEscape = '%';
// A pattern with none of these characters is plain text, and string.find then searches for it
// directly without the matcher.
constexpr const char* kSpecials = "^$*+?.([%-";
constexpr int kMaxCaptures = 32;
// The budget of nested match calls for one attempt: 200 may be open at once, and one more raises
// "pattern too complex".
constexpr int kMaxMatchDepth = 200;
constexpr int kStepsPerCheck = 4096;
// Both marks are negative, so they cannot be mistaken for the length of a closed capture, which is
// 0 or more.
constexpr ptrdiff_t kCapUnfinished = -1;
constexpr ptrdiff_t kCapPosition = -2;

// The state of one search. srcInit and srcEnd bound the subject; only the first level entries of
// capture hold anything; depth is what remains of the recursion budget, and steps counts the work
// since the clock was last read.
struct MatchState {
    const char* srcInit;
    const char* srcEnd;
    lua_State* L;
    int level;
    int depth;
    int steps;
    struct {
        const char* init;
        ptrdiff_t len;
    } capture[kMaxCaptures];
};

// The ctype functions need a value in the range of unsigned char, and a plain char can be
// negative: where char is signed, byte 0xE9 is -23 and becomes 233 here.
inline int uchar(char c) {
    return static_cast<unsigned char>(c);
}

// Spreads the cost of LuaSandbox::check over 4096 steps. A loop that walks the subject without
// calling match has to call this itself, or a long subject would keep the clock from being read.
inline void step(MatchState* ms) {
    if (++ms->steps >= kStepsPerCheck) {
        ms->steps = 0;
        LuaSandbox::check(ms->L);
    }
}

const char* match(MatchState* ms, const char* s, const char* p);

// Turns the digit of a back reference into an index: '1' gives 0, while '0' gives -1 and is
// refused. A capture that is still open is refused too, as in "(a%1)", because it has no length
// yet.
int checkCapture(MatchState* ms, int l) {
    l -= '1';
    if (l < 0 || l >= ms->level || ms->capture[l].len == kCapUnfinished)
        return luaL_error(ms->L, "invalid capture index");
    return l;
}

// Searches from the newest capture down, so a ')' closes the innermost open one: in "((a)b)" the
// first ')' closes index 1 and the second index 0.
int captureToClose(MatchState* ms) {
    int level = ms->level;
    for (level--; level >= 0; level--)
        if (ms->capture[level].len == kCapUnfinished) return level;
    return luaL_error(ms->L, "invalid pattern capture");
}

// Returns the position just past one single-character item, which is where a repetition mark would
// stand: for "[a-z]+" that is the '+'.
const char* classEnd(MatchState* ms, const char* p) {
    switch (*p++) {
        case kEscape:
            // Without this, p + 1 would step over the terminating zero and the matcher would read
            // on past the pattern.
            if (*p == '\0') luaL_error(ms->L, "malformed pattern (ends with '%%')");
            return p + 1;
        case '[':
            if (*p == '^') p++;
            // The end test comes after the first character, so a ']' right after '[' or "[^"
            // belongs to the set: "[]]" is a set holding only ']'.
            do {
                if (*p == '\0') luaL_error(ms->L, "malformed pattern (missing ']')");
                // The character after '%' is skipped as well, so the escaped ']' in "[%]]" does
                // not end the set.
                if (*(p++) == kEscape && *p != '\0') p++;
            } while (*p != ']');
            return p + 1;
        default:
            return p;
    }
}

// Tests the byte c against the letter after a '%'. A character that names no class stands for
// itself, which is how "%." matches only a dot.
int matchClass(int c, int cl) {
    int res;
    switch (std::tolower(cl)) {
        case 'a':
            res = std::isalpha(c);
            break;
        case 'c':
            res = std::iscntrl(c);
            break;
        case 'd':
            res = std::isdigit(c);
            break;
        case 'l':
            res = std::islower(c);
            break;
        case 'p':
            res = std::ispunct(c);
            break;
        case 's':
            res = std::isspace(c);
            break;
        case 'u':
            res = std::isupper(c);
            break;
        case 'w':
            res = std::isalnum(c);
            break;
        case 'x':
            res = std::isxdigit(c);
            break;
        case 'z':
            res = (c == 0);
            break;
        default:
            return cl == c;
    }
    // An upper-case letter is the complement of its class: "%D" accepts whatever "%d" refuses.
    if (std::isupper(cl)) res = !res;
    return res;
}

// Here p is at the '[' and ec at the closing ']'. The value returned on a hit is sig, which '^'
// turns from 1 to 0, and running out of items returns its opposite.
int matchBracketClass(int c, const char* p, const char* ec) {
    int sig = 1;
    if (*(p + 1) == '^') {
        sig = 0;
        p++;
    }
    while (++p < ec) {
        if (*p == kEscape) {
            p++;
            if (matchClass(c, uchar(*p))) return sig;
        } else if (*(p + 1) == '-' && p + 2 < ec) {
            // A range needs its upper end before ec, so the '-' in "[a-]" is an ordinary
            // character. Both ends are compared as unsigned bytes, as c is.
            p += 2;
            if (uchar(*(p - 2)) <= c && c <= uchar(*p)) return sig;
        } else if (uchar(*p) == c) {
            return sig;
        }
    }
    return !sig;
}

int singleMatch(int c, const char* p, const char* ep) {
    switch (*p) {
        case '.':
            return 1;
        case kEscape:
            return matchClass(c, uchar(*(p + 1)));
        case '[':
            return matchBracketClass(c, p, ep - 1);
        default:
            return uchar(*p) == c;
    }
}

// Matches "%bxy" from s, with p at the x. The count starts at 1 for the opening character: on
// "(a(b)c)d" with "%b()" it goes 1, 2, 1, 0, and the result points at the 'd'.
const char* matchBalance(MatchState* ms, const char* s, const char* p) {
    if (*p == 0 || *(p + 1) == 0) luaL_error(ms->L, "unbalanced pattern");
    if (s >= ms->srcEnd || *s != *p) return nullptr;
    const int b = *p, e = *(p + 1);
    int cont = 1;
    while (++s < ms->srcEnd) {
        step(ms);
        // The closing character is tested first, so a pair of two equal characters ends at the
        // next one instead of nesting for ever.
        if (*s == e) {
            if (--cont == 0) return s + 1;
        } else if (*s == b) {
            cont++;
        }
    }
    return nullptr;
}

// The greedy repeat: takes as many characters as fit, then gives them back one at a time until the
// rest of the pattern matches. For "a*ab" on "aaab" it takes three, fails on the rest, and
// succeeds with two.
const char* maxExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
    ptrdiff_t i = 0;
    while (s + i < ms->srcEnd && singleMatch(uchar(*(s + i)), p, ep)) {
        step(ms);
        i++;
    }
    // Zero is included, so the item may match nothing at all.
    while (i >= 0) {
        const char* res = match(ms, s + i, ep + 1);
        if (res) return res;
        i--;
    }
    return nullptr;
}

// The lazy repeat: tries the rest of the pattern first and takes one more character only when that
// fails. Its steps are counted by the match call in each round.
const char* minExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
    for (;;) {
        const char* res = match(ms, s, ep + 1);
        if (res) return res;
        if (s < ms->srcEnd && singleMatch(uchar(*s), p, ep))
            s++;
        else
            return nullptr;
    }
}

// Opens a capture and matches the rest of the pattern inside this call, so that a failure can be
// undone here. The caller passes p already past the '(' or the "()".
const char* startCapture(MatchState* ms, const char* s, const char* p, ptrdiff_t what) {
    const int level = ms->level;
    if (level >= kMaxCaptures) luaL_error(ms->L, "too many captures");
    ms->capture[level].init = s;
    ms->capture[level].len = what;
    ms->level = level + 1;
    const char* res = match(ms, s, p);
    // Captures are opened and dropped in stack order, so lowering level is enough; the stale entry
    // is overwritten when the slot is next used.
    if (!res) ms->level--;
    return res;
}

const char* endCapture(MatchState* ms, const char* s, const char* p) {
    const int l = captureToClose(ms);
    ms->capture[l].len = s - ms->capture[l].init;
    const char* res = match(ms, s, p);
    // Reopens the capture, because a caller that backtracks may try another position for the same
    // ')'.
    if (!res) ms->capture[l].len = kCapUnfinished;
    return res;
}

const char* matchCapture(MatchState* ms, const char* s, int l) {
    l = checkCapture(ms, l);
    // A position capture has the length -2, which becomes a huge size_t here, so a back reference
    // to one fails the length test and never reaches memcmp.
    const auto len = static_cast<size_t>(ms->capture[l].len);
    if (static_cast<size_t>(ms->srcEnd - s) >= len && std::memcmp(ms->capture[l].init, s, len) == 0)
        return s + len;
    return nullptr;
}

// Matches the pattern from p at exactly s and returns the end of the match, or null. Plain items
// move on with goto init in the same frame, so a long pattern such as "abcdef" uses one level of
// depth; only captures and repeats call match again.
const char* match(MatchState* ms, const char* s, const char* p) {
    if (ms->depth-- == 0) luaL_error(ms->L, "pattern too complex");
init:
    step(ms);
    switch (*p) {
        case '(':
            // "()" records only the position and needs no ')' later, so matching goes on two
            // characters further.
            s = *(p + 1) == ')' ? startCapture(ms, s, p + 2, kCapPosition)
                                : startCapture(ms, s, p + 1, kCapUnfinished);
            break;
        case ')':
            s = endCapture(ms, s, p + 1);
            break;
        case kEscape:
            switch (*(p + 1)) {
                case 'b':
                    s = matchBalance(ms, s, p + 2);
                    if (s) {
                        // Skips the '%', the 'b' and the two delimiters.
                        p += 4;
                        goto init;
                    }
                    break;
                case 'f': {
                    p += 2;
                    if (*p != '[') luaL_error(ms->L, "missing '[' after '%%f' in pattern");
                    const char* ep = classEnd(ms, p);
                    // The frontier takes no characters: it needs the previous one outside the set
                    // and the current one inside it, with zero standing in beyond either end. On
                    // "a bc", "%f[%w]" holds at offsets 0 and 2.
                    const char previous = s == ms->srcInit ? '\0' : *(s - 1);
                    const char current = s < ms->srcEnd ? *s : '\0';
                    if (matchBracketClass(uchar(previous), p, ep - 1) ||
                        !matchBracketClass(uchar(current), p, ep - 1)) {
                        s = nullptr;
                        break;
                    }
                    p = ep;
                    goto init;
                }
                default:
                    if (std::isdigit(uchar(*(p + 1)))) {
                        s = matchCapture(ms, s, uchar(*(p + 1)));
                        if (s) {
                            p += 2;
                            goto init;
                        }
                        break;
                    }
                    goto single;
            }
            break;
        case '\0':
            // The pattern is used up, so s is the end of the match. A zero byte ends the pattern
            // as well, which is why the class "%z" exists to match one.
            break;
        case '$':
            // A '$' is an anchor only as the last character; anywhere else it is matched
            // literally.
            if (*(p + 1) == '\0') {
                s = s == ms->srcEnd ? s : nullptr;
                break;
            }
            goto single;
        default:
        single : {
            const char* ep = classEnd(ms, p);
            // At the end of the subject m is false rather than an error, so an item followed by
            // '*', '?' or '-' can still match nothing there.
            const int m = s < ms->srcEnd && singleMatch(uchar(*s), p, ep);
            switch (*ep) {
                case '?': {
                    const char* res = nullptr;
                    // Tries with the character first and goes on without it only if the rest of
                    // the pattern fails.
                    if (m && (res = match(ms, s + 1, ep + 1)) != nullptr) {
                        s = res;
                    } else {
                        p = ep + 1;
                        goto init;
                    }
                    break;
                }
                case '*':
                    s = maxExpand(ms, s, p, ep);
                    break;
                case '+':
                    // The first character is compulsory and m has already tested it; the remainder
                    // is handled as for '*'.
                    s = m ? maxExpand(ms, s + 1, p, ep) : nullptr;
                    break;
                case '-':
                    s = minExpand(ms, s, p, ep);
                    break;
                default:
                    if (!m) {
                        s = nullptr;
                    } else {
                        s++;
                        p = ep;
                        goto init;
                    }
            }
            break;
        }
    }
    // Gives back the level taken at the top. Each way out of the switch has to arrive here; an
    // early return would shrink the budget for the alternatives still to be tried.
    ms->depth++;
    return s;
}

// Pushes capture i. When the pattern has none, index 0 means the whole match from s to e, so "%1"
// in a replacement then works like "%0".
void pushOneCapture(MatchState* ms, int i, const char* s, const char* e) {
    if (i >= ms->level) {
        if (i == 0)
            lua_pushlstring(ms->L, s, static_cast<size_t>(e - s));
        else
            luaL_error(ms->L, "invalid capture index");
        return;
    }
    const ptrdiff_t l = ms->capture[i].len;
    if (l == kCapUnfinished) luaL_error(ms->L, "unfinished capture");
    // Positions are handed to Lua counting from 1, so a capture at the very start gives 1.
    if (l == kCapPosition)
        lua_pushinteger(ms->L, ms->capture[i].init - ms->srcInit + 1);
    else
        lua_pushlstring(ms->L, ms->capture[i].init, static_cast<size_t>(l));
}

// Pushes the captures, or the whole match if there are none. A null s turns that fallback off:
// string.find passes it because it has already pushed the start and end.
int pushCaptures(MatchState* ms, const char* s, const char* e) {
    const int levels = (ms->level == 0 && s) ? 1 : ms->level;
    luaL_checkstack(ms->L, levels, "too many captures");
    for (int i = 0; i < levels; i++) pushOneCapture(ms, i, s, e);
    return levels;
}

void begin(MatchState& ms, lua_State* L, const char* s, size_t size) {
    ms.L = L;
    ms.srcInit = s;
    ms.srcEnd = s + size;
    ms.level = 0;
    ms.depth = kMaxMatchDepth;
    ms.steps = 0;
}

// Converts a Lua position, where negative values count from the end: with length 5, -1 becomes 5,
// and -9 becomes 0 because it lies before the start.
ptrdiff_t relative(ptrdiff_t pos, size_t len) {
    if (pos < 0) pos += static_cast<ptrdiff_t>(len) + 1;
    return pos >= 0 ? pos : 0;
}

int findOrMatch(lua_State* L, bool find) {
    LuaSandbox::checkCStack(L);
    size_t l1 = 0, l2 = 0;
    const char* s = luaL_checklstring(L, 1, &l1);
    const char* p = luaL_checklstring(L, 2, &l2);
    ptrdiff_t init = relative(luaL_optinteger(L, 3, 1), l1) - 1;
    if (init < 0)
        init = 0;
    else if (static_cast<size_t>(init) > l1)
        init = static_cast<ptrdiff_t>(l1);
    // The fourth argument asks for a plain search even when the text holds special characters.
    if (find && (lua_toboolean(L, 4) || std::strpbrk(p, kSpecials) == nullptr)) {
        // Plain text: a linear search, whatever the two strings hold.
        const void* found = l2 == 0 ? s + init : memmem(s + init, l1 - static_cast<size_t>(init), p, l2);
        if (found) {
            const auto at = static_cast<const char*>(found) - s;
            // The end is inclusive: "bc" in "abcd" gives 2 and 3. An empty text gives an end one
            // below its start, as in 4 and 3 for "abc" searched from beyond its end.
            lua_pushinteger(L, at + 1);
            lua_pushinteger(L, at + static_cast<ptrdiff_t>(l2));
            return 2;
        }
    } else {
        MatchState ms;
        const bool anchor = *p == '^';
        if (anchor) p++;
        const char* s1 = s + init;
        begin(ms, L, s, l1);
        // The end of the subject is tried as a starting point too, so a pattern that accepts
        // nothing can match there. An anchored pattern gets a single attempt.
        do {
            ms.level = 0;
            ms.depth = kMaxMatchDepth;
            if (const char* res = match(&ms, s1, p)) {
                if (find) {
                    lua_pushinteger(L, s1 - s + 1);
                    lua_pushinteger(L, res - s);
                    return pushCaptures(&ms, nullptr, nullptr) + 2;
                }
                return pushCaptures(&ms, s1, res);
            }
        } while (s1++ < ms.srcEnd && !anchor);
    }
    lua_pushnil(L);
    return 1;
}

int strFind(lua_State* L) {
    return findOrMatch(L, true);
}

int strMatch(lua_State* L) {
    return findOrMatch(L, false);
}

// One round of the iterator. Upvalues 1 and 2 hold the subject and the pattern, and upvalue 3 the
// offset at which to go on. A leading '^' is not removed here, so it matches a literal '^'.
int gmatchNext(lua_State* L) {
    LuaSandbox::checkCStack(L);
    MatchState ms;
    size_t ls = 0;
    const char* s = lua_tolstring(L, lua_upvalueindex(1), &ls);
    const char* p = lua_tostring(L, lua_upvalueindex(2));
    begin(ms, L, s, ls);
    for (const char* src = s + static_cast<size_t>(lua_tointeger(L, lua_upvalueindex(3))); src <= ms.srcEnd;
         src++) {
        ms.level = 0;
        ms.depth = kMaxMatchDepth;
        if (const char* e = match(&ms, src, p)) {
            lua_Integer next = e - s;
            // On "ab", "x*" matches at offsets 0, 1 and 2; the stored offset is then 3, past
            // srcEnd, and the loop ends.
            if (e == src) next++;  // an empty match: go on at least one position
            lua_pushinteger(L, next);
            lua_replace(L, lua_upvalueindex(3));
            return pushCaptures(&ms, src, e);
        }
    }
    return 0;
}

// The checks also turn number arguments into strings in place, so gmatchNext finds strings in its
// upvalues. The closure keeps both alive between rounds.
int strGmatch(lua_State* L) {
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    // Drops extra arguments, so the three values the closure takes are the subject, the pattern
    // and the starting offset.
    lua_settop(L, 2);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, gmatchNext, 3);
    return 1;
}

// Expands a replacement string: "%0" is the whole match, "%1" to "%9" are captures, and '%' before
// a character that is not a digit gives that character, so "%%" is one '%'.
void addText(MatchState* ms, luaL_Buffer* b, const char* s, const char* e) {
    size_t l = 0;
    const char* news = lua_tolstring(ms->L, 3, &l);
    for (size_t i = 0; i < l; i++) {
        if (news[i] != kEscape) {
            luaL_addchar(b, news[i]);
            continue;
        }
        i++;  // the escape
        if (!std::isdigit(uchar(news[i]))) {
            luaL_addchar(b, news[i]);
        } else if (news[i] == '0') {
            luaL_addlstring(b, s, static_cast<size_t>(e - s));
        } else {
            pushOneCapture(ms, news[i] - '1', s, e);
            luaL_addvalue(b);
        }
    }
}

// Appends the replacement for one match. The replacement argument is reached by the absolute index
// 3, since the buffer may keep pieces of its own on top of the stack.
void addValue(MatchState* ms, luaL_Buffer* b, const char* s, const char* e) {
    lua_State* L = ms->L;
    switch (lua_type(L, 3)) {
        case LUA_TNUMBER:
        case LUA_TSTRING:
            addText(ms, b, s, e);
            return;
        case LUA_TFUNCTION: {
            LuaSandbox::checkCStack(L);
            lua_pushvalue(L, 3);
            const int n = pushCaptures(ms, s, e);
            lua_call(L, n, 1);
            break;
        }
        default:  // a table
            // The lookup key is the first capture, or the whole match if the pattern has none.
            pushOneCapture(ms, 0, s, e);
            lua_gettable(L, 3);
            break;
    }
    // Nil or false keeps the matched text as it was. Either way exactly one value is left on top
    // for luaL_addvalue, which the buffer needs to find its own pieces again.
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        lua_pushlstring(L, s, static_cast<size_t>(e - s));
    } else if (!lua_isstring(L, -1)) {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    luaL_addvalue(b);
}

int strGsub(lua_State* L) {
    LuaSandbox::checkCStack(L);
    size_t srcl = 0;
    const char* src = luaL_checklstring(L, 1, &srcl);
    const char* p = luaL_checkstring(L, 2);
    const int tr = lua_type(L, 3);
    // The default limit is the most replacements there can be, one at each position and one at the
    // end: "ab" with "x*" and "-" gives "-a-b-" and 3.
    const lua_Integer maxS = luaL_optinteger(L, 4, static_cast<lua_Integer>(srcl) + 1);
    const bool anchor = *p == '^';
    if (anchor) p++;
    luaL_argcheck(L, tr == LUA_TNUMBER || tr == LUA_TSTRING || tr == LUA_TFUNCTION || tr == LUA_TTABLE, 3,
                  "string/function/table expected");
    lua_Integer n = 0;
    MatchState ms;
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    begin(ms, L, src, srcl);
    while (n < maxS) {
        ms.level = 0;
        ms.depth = kMaxMatchDepth;
        step(&ms);
        const char* e = match(&ms, src, p);
        if (e) {
            n++;
            addValue(&ms, &b, src, e);
        }
        // A match that took characters moves src past them. After an empty match or a failure one
        // character is copied unchanged, without which the loop would stay in place.
        if (e && e > src)
            src = e;
        else if (src < ms.srcEnd)
            luaL_addchar(&b, *src++);
        else
            break;
        if (anchor) break;
    }
    // The part not reached because of an anchor or the limit is copied as it stands.
    luaL_addlstring(&b, src, static_cast<size_t>(ms.srcEnd - src));
    luaL_pushresult(&b);
    lua_pushinteger(L, n);
    return 2;
}

// ---- table.sort ----

struct Sort {
    lua_State* L;
    int steps = 0;
};

// Pops two values: the top goes to t[i], the one under it to t[j]. Pushing t[i] and then t[j]
// before the call therefore swaps them.
void set2(lua_State* L, int i, int j) {
    lua_rawseti(L, 1, i);
    lua_rawseti(L, 1, j);
}

// Compares the values at the stack indices a and b, which must be negative, because the call below
// corrects them for what it has pushed.
bool sortLess(Sort& sort, int a, int b) {
    lua_State* L = sort.L;
    if (++sort.steps >= 1024) {
        sort.steps = 0;
        LuaSandbox::check(L);
    }
    // Without a comparison function the order is Lua's own '<', which may run an __lt metamethod.
    if (lua_isnil(L, 2)) return lua_lessthan(L, a, b) != 0;
    LuaSandbox::checkCStack(L);
    lua_pushvalue(L, 2);
    // The function now lies on top, so a has moved down by one; after the next push b has moved
    // down by two.
    lua_pushvalue(L, a - 1);
    lua_pushvalue(L, b - 2);
    lua_call(L, 2, 1);
    const bool res = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return res;
}

// Quicksort of t[l..u], reading and writing the table raw. Between rounds nothing of its own stays
// on the Lua stack, so recursion does not add to it.
void auxSort(Sort& sort, int l, int u) {
    lua_State* L = sort.L;
    while (l < u) {
        lua_rawgeti(L, 1, l);
        lua_rawgeti(L, 1, u);
        if (sortLess(sort, -1, -2))
            set2(L, l, u);
        else
            lua_pop(L, 2);
        if (u - l == 1) break;
        // The middle element is put in order with both ends, so that t[l] <= t[i] <= t[u], and
        // becomes the pivot. With three elements that already finishes the sort.
        int i = (l + u) / 2;
        lua_rawgeti(L, 1, i);
        lua_rawgeti(L, 1, l);
        if (sortLess(sort, -2, -1)) {
            set2(L, i, l);
        } else {
            lua_pop(L, 1);
            lua_rawgeti(L, 1, u);
            if (sortLess(sort, -1, -2))
                set2(L, i, u);
            else
                lua_pop(L, 2);
        }
        if (u - l == 2) break;
        lua_rawgeti(L, 1, i);
        // One copy of the pivot stays on the stack for the comparisons while the other is parked
        // at u - 1, out of the way of the partition.
        lua_pushvalue(L, -1);
        lua_rawgeti(L, 1, u - 1);
        set2(L, i, u - 1);
        i = l;
        int j = u - 1;
        // With a consistent order the pivot at u - 1 stops i, and t[l], which is not above the
        // pivot, stops j.
        for (;;) {
            while (lua_rawgeti(L, 1, ++i), sortLess(sort, -1, -2)) {
                // A comparison function that contradicts itself can drive i past the end; raising
                // an error here stops the walk. The test on j does the same at the lower end.
                if (i > u) luaL_error(L, "invalid order function for sorting");
                lua_pop(L, 1);
            }
            while (lua_rawgeti(L, 1, --j), sortLess(sort, -3, -1)) {
                if (j < l) luaL_error(L, "invalid order function for sorting");
                lua_pop(L, 1);
            }
            if (j < i) {
                // Removes t[j], t[i] and the pivot copy.
                lua_pop(L, 3);
                break;
            }
            set2(L, i, j);
        }
        // Moves the pivot from u - 1 to i, its final place.
        lua_rawgeti(L, 1, u - 1);
        lua_rawgeti(L, 1, i);
        set2(L, u - 1, i);
        // The smaller side goes to the recursive call and the larger to the next round of the
        // loop, which keeps the recursion depth near the logarithm of the length. With l = 1, i =
        // 3 and u = 9 the call sorts 1..2 and the loop goes on with 4..9.
        if (i - l < u - i) {
            j = l;
            i = i - 1;
            l = i + 2;
        } else {
            j = i + 1;
            i = u;
            u = j - 2;
        }
        auxSort(sort, j, i);
    }
}

int tableSort(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    const int n = static_cast<int>(lua_objlen(L, 1));
    luaL_checkstack(L, 40, "");
    if (!lua_isnoneornil(L, 2)) luaL_checktype(L, 2, LUA_TFUNCTION);
    // Fixes the stack at the table and the function, with nil as index 2 when none was given;
    // sortLess tests for that nil.
    lua_settop(L, 2);
    Sort sort{L};
    auxSort(sort, 1, n);
    return 0;
}

// The stock function in upvalue 1, then the clock: for functions whose work grows with a table's
// length without allocating (moving every element up, scanning every key).
int checkedAfter(lua_State* L) {
    // Taken before the stock function is pushed and moved under the arguments, so that the call
    // consumes exactly what the script passed.
    const int count = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, count, LUA_MULTRET);
    LuaSandbox::check(L);
    return lua_gettop(L);
}

// ---- collectgarbage ----

int collectGarbage(lua_State* L) {
    // The names and the codes below are parallel lists: luaL_checkoption returns an index used for
    // both, so an entry must be added at the same place in each.
    static const char* const options[] = {"stop", "restart",  "collect",    "count",
                                          "step", "setpause", "setstepmul", nullptr};
    static const int codes[] = {LUA_GCSTOP, LUA_GCRESTART,  LUA_GCCOLLECT,   LUA_GCCOUNT,
                                LUA_GCSTEP, LUA_GCSETPAUSE, LUA_GCSETSTEPMUL};
    const int o = luaL_checkoption(L, 1, "collect", options);
    // Any number the script gives, NaN and infinities included, as an int.
    const lua_Number raw = luaL_optnumber(L, 2, 0);
    // Only a NaN differs from itself, and it becomes 0. The clamp comes before the cast because
    // converting a double outside the range of int is undefined.
    const int ex =
        raw == raw ? static_cast<int>(std::clamp<lua_Number>(raw, -2147483648.0, 2147483647.0)) : 0;
    switch (codes[o]) {
        case LUA_GCCOLLECT:
            // A whole cycle, in steps, so a big heap cannot hold the frame.
            while (lua_gc(L, LUA_GCSTEP, 256) == 0) LuaSandbox::check(L);
            lua_pushnumber(L, 0);
            return 1;
        case LUA_GCCOUNT: {
            const int k = lua_gc(L, LUA_GCCOUNT, 0);
            const int b = lua_gc(L, LUA_GCCOUNTB, 0);
            // The first count is in kilobytes and the second is the remainder in bytes: 100 and
            // 512 give 100.5.
            lua_pushnumber(L, k + static_cast<lua_Number>(b) / 1024);
            return 1;
        }
        case LUA_GCSTEP: {
            // One step of at most a megabyte's work.
            const int done = lua_gc(L, LUA_GCSTEP, ex < 0 ? 0 : (ex > 1024 ? 1024 : ex));
            LuaSandbox::check(L);
            lua_pushboolean(L, done);
            return 1;
        }
        case LUA_GCSETPAUSE:
            // A pause below 100 starts each cycle before the last one's garbage piles up again.
            lua_pushnumber(
                L, lua_gc(L, LUA_GCSETPAUSE, std::clamp(ex, LuaSandbox::kMinPause, LuaSandbox::kMaxPause)));
            return 1;
        case LUA_GCSETSTEPMUL:
            // A huge multiplier makes every allocation run a whole collection (0 is unbounded too).
            lua_pushnumber(L, lua_gc(L, LUA_GCSETSTEPMUL,
                                     std::clamp(ex, LuaSandbox::kMinStepMul, LuaSandbox::kMaxStepMul)));
            return 1;
        default:
            lua_pushnumber(L, lua_gc(L, codes[o], ex));
            return 1;
    }
}

// ---- coroutines ----

enum class CoStatus { Running, Suspended, Normal, Dead };

// Reads the state of co as seen from L. A status of 0 covers three cases, told apart by the active
// frames and the stack.
CoStatus coStatus(lua_State* L, lua_State* co) {
    if (L == co) return CoStatus::Running;
    switch (lua_status(co)) {
        case LUA_YIELD:
            return CoStatus::Suspended;
        case 0: {
            lua_Debug ar;
            // An active frame without a yield means that co has itself resumed another coroutine
            // and is waiting for it.
            if (lua_getstack(co, 0, &ar) > 0) return CoStatus::Normal;
            // A coroutine that has not started still holds its function on the stack; one that has
            // finished has an empty stack, since auxResume moves its results away.
            return lua_gettop(co) == 0 ? CoStatus::Dead : CoStatus::Suspended;
        }
        default:
            return CoStatus::Dead;
    }
}

// Coroutines being resumed on this thread, one inside the other.
thread_local int resumeDepth = 0;

// Resumes `co` with `narg` values from L's top: the count of results moved to L, or -1 with the
// error on top.
int auxResume(lua_State* L, lua_State* co, int narg) {
    LuaSandbox::check(L);
    const CoStatus status = coStatus(L, co);
    if (!lua_checkstack(co, narg)) luaL_error(L, "too many arguments to resume");
    if (status != CoStatus::Suspended) {
        static const char* const names[] = {"running", "suspended", "normal", "dead"};
        // The names follow the order of CoStatus, whose value is the index.
        lua_pushfstring(L, "cannot resume %s coroutine", names[static_cast<int>(status)]);
        return -1;
    }
    // Each nested resume runs the VM again on the C stack: the nesting is bounded here, before
    // the coroutines' own stacks fill the memory budget.
    struct Nesting {
        Nesting() { ++resumeDepth; }
        ~Nesting() { --resumeDepth; }
    };
    // Tested before the arguments are moved, so a refused resume leaves co untouched and still
    // able to be resumed later.
    if (resumeDepth >= LuaSandbox::kMaxResumeDepth) {
        lua_pushliteral(L, "C stack overflow");
        return -1;
    }
    lua_xmove(L, co, narg);
    const Nesting nesting;
    const int result = lua_resume(co, narg);
    if (result == 0 || result == LUA_YIELD) {
        // After a return or a yield the stack of co holds just the values to hand over. The extra
        // slot reserved on L is for the boolean coResume adds.
        const int nres = lua_gettop(co);
        if (!lua_checkstack(L, nres + 1)) luaL_error(L, "too many results to resume");
        lua_xmove(co, L, nres);
        return nres;
    }
    lua_xmove(co, L, 1);
    return -1;
}

int coResume(lua_State* L) {
    lua_State* co = lua_tothread(L, 1);
    luaL_argcheck(L, co, 1, "coroutine expected");
    const int r = auxResume(L, co, lua_gettop(L) - 1);
    if (r < 0) {
        // The false goes under the error message, so the script receives false and then the
        // message instead of a raised error.
        lua_pushboolean(L, 0);
        lua_insert(L, -2);
        return 2;
    }
    lua_pushboolean(L, 1);
    // Moves true below the r results: with two results it is inserted at -3, giving true, a, b.
    lua_insert(L, -(r + 1));
    return r + 1;
}

// The function coroutine.wrap returns. It passes the results on without a leading boolean and
// raises a failure in the caller.
int wrapped(lua_State* L) {
    lua_State* co = lua_tothread(L, lua_upvalueindex(1));
    const int r = auxResume(L, co, lua_gettop(L));
    if (r < 0) {
        // Only a string error gets the caller's position put in front; a table or other value is
        // raised unchanged.
        if (lua_isstring(L, -1)) {
            luaL_where(L, 1);
            lua_insert(L, -2);
            lua_concat(L, 2);
        }
        lua_error(L);
    }
    return r;
}

int coWrap(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_State* co = lua_newthread(L);
    // A copy of the function is moved to the new thread, where the first resume will find it. The
    // thread itself stays on top of L and becomes the closure's upvalue, which keeps it from being
    // collected.
    lua_pushvalue(L, 1);
    lua_xmove(L, co, 1);
    lua_pushcclosure(L, wrapped, 1);
    return 1;
}

// ---- tostring ----

int toString(lua_State* L) {
    // Tells a missing argument, which is an error, from an explicit nil, which gives "nil".
    luaL_checkany(L, 1);
    LuaSandbox::checkCStack(L);
    // If there is no such metamethod nothing is pushed, and the built-in forms below apply.
    if (luaL_callmeta(L, 1, "__tostring")) return 1;
    switch (lua_type(L, 1)) {
        case LUA_TNUMBER:
            lua_pushstring(L, lua_tostring(L, 1));
            break;
        case LUA_TSTRING:
            lua_pushvalue(L, 1);
            break;
        case LUA_TBOOLEAN:
            lua_pushstring(L, lua_toboolean(L, 1) ? "true" : "false");
            break;
        case LUA_TNIL:
            lua_pushliteral(L, "nil");
            break;
        default:
            lua_pushfstring(L, "%s: %p", luaL_typename(L, 1), lua_topointer(L, 1));
            break;
    }
    return 1;
}

void replace(lua_State* L, const char* library, const char* name, lua_CFunction function) {
    lua_getglobal(L, library);
    lua_pushcfunction(L, function);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

// Wraps the function the name holds at this moment, so it has to run while that is still the stock
// one; a second run would wrap the wrapper.
void checkAfter(lua_State* L, const char* library, const char* name) {
    lua_getglobal(L, library);
    lua_getfield(L, -1, name);
    lua_pushcclosure(L, checkedAfter, 1);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

}  // namespace

// The stock libraries must already be open, since their tables are changed in place. Method calls
// such as s:find also get the new functions, because strings look their methods up in the string
// table.
void install(lua_State* L) {
    replace(L, "string", "find", strFind);
    replace(L, "string", "match", strMatch);
    replace(L, "string", "gmatch", strGmatch);
    replace(L, "string", "gsub", strGsub);
    replace(L, "table", "sort", tableSort);
    // Work that grows with a string's or a table's length, done in C. (Big results that are new
    // strings are caught by the allocator's clock; these also make results that are already
    // interned, or none.)
    for (const char* name : {"insert", "maxn", "concat"}) checkAfter(L, "table", name);
    for (const char* name : {"rep", "sub", "upper", "lower", "reverse", "format", "byte", "char"})
        checkAfter(L, "string", name);
    // unpack is a global, so it is reached through "_G", the global table's own name for itself.
    checkAfter(L, "_G", "unpack");
    replace(L, "coroutine", "resume", coResume);
    replace(L, "coroutine", "wrap", coWrap);
    lua_pushcfunction(L, collectGarbage);
    lua_setglobal(L, "collectgarbage");
    lua_pushcfunction(L, toString);
    lua_setglobal(L, "tostring");
}

}  // namespace sandboxlib
