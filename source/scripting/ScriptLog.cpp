/*
 * Counts the script's own lines and the host's lines for it against one byte budget, and shuts the
 * log once a line would pass it.
 */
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
    // With 1048570 bytes written, a 6-byte line still fits; a 7-byte one is dropped whole.
    if (_written + line.size() > kMaxBytes) return fill();
    _written += line.size();
    _writing = true;
    TRACE(line);
    _writing = false;
}

bool ScriptLog::admit(std::string_view message) {
    // Must come before the _full test: fill sets _full before it traces its closing notice.
    if (_writing) return true;
    if (_full) return false;
    if (_written + message.size() > kMaxBytes) {
        fill();
        return false;
    }
    _written += message.size();
    return true;
}

void ScriptLog::fill() {
    _full = true;
    _writing = true;
    TRACE("Modchart output past " + std::to_string(kMaxBytes) +
          " bytes: the rest of this script's lines are dropped");
    _writing = false;
}
