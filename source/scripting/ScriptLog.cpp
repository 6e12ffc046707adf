#include "scripting/ScriptLog.h"

#include "platform/Printable.h"
#include "platform/Trace.h"

std::string ScriptLog::escape(std::string_view text, std::size_t maxBytes, std::size_t whole) {
    return platform::printable(text, maxBytes, whole);
}

void ScriptLog::write(std::string_view head, std::string_view text, std::size_t whole) {
    if (_full) return;
    std::string line(head);
    line += escape(text, kMaxLineBytes, whole);
    if (_written + line.size() > kMaxBytes) {
        _full = true;
        TRACE("Modchart output past " + std::to_string(kMaxBytes) +
              " bytes: the rest of this script's lines are dropped");
        return;
    }
    _written += line.size();
    TRACE(line);
}
