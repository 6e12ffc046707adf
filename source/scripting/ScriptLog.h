#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What a script writes to the game's log (its prints, its errors). Each line is escaped as all
// text from content is (platform::printable), so no line break, terminal control, reordering
// character or broken UTF-8 of the script's reaches the log as it is. A line is cut to
// kMaxLineBytes (" ... (N more bytes)" says so), and all lines of one script together to
// kMaxBytes, past which one line says that the rest is dropped. The lines the host writes while it
// works for the script (a character swap's) count against the same bound (admit).
class ScriptLog {
public:
    static constexpr std::size_t kMaxLineBytes = 1024;
    static constexpr std::size_t kMaxBytes = std::size_t(1) << 20;

    // Logs `head` (the host's own words, as they are) followed by the script's `text` escaped.
    // `whole` is the length of the text the script gave, when `text` is already a cut of it.
    void write(std::string_view head, std::string_view text, std::size_t whole = 0);
    // The text escaped, at most `maxBytes` of it (then " ... (N more bytes)", N counted from
    // `whole` when it is longer than the text).
    static std::string escape(std::string_view text, std::size_t maxBytes, std::size_t whole = 0);

    // A line the host writes for the script (through a platform::TraceGate with admitLine): true
    // while it fits the bound, which it is counted against; false once the rest is dropped.
    bool admit(std::string_view message);
    static bool admitLine(void* log, const std::string& message) {
        return static_cast<ScriptLog*>(log)->admit(message);
    }

    std::size_t written() const { return _written; }
    bool full() const { return _full; }

private:
    // Past the bound: one line says so, nothing more is written.
    void fill();

    std::size_t _written = 0;
    bool _full = false;
    // write()'s own line is on its way (counted already).
    bool _writing = false;
};
