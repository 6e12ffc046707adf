#pragma once

#include <functional>
#include <string>

namespace platform {

// What the continuation lines of a multi-line message start with: every line of the log starts
// either with "file:line: " or with this mark, never with the text of a message.
inline constexpr const char* kTraceContinuation = "  | ";

// Writes one log message "file:line: message" to standard output (or to the installed sink); safe
// from any thread, one whole message at a time. A line break in the message starts a continuation
// line marked with kTraceContinuation.
void traceLine(const char* file, int line, const std::string& message);

// Tests capture log lines by installing a sink; an empty function restores standard output.
using TraceSink = std::function<void(const std::string& line)>;
void setTraceSink(TraceSink sink);

}  // namespace platform

#define TRACE(message) ::platform::traceLine(__FILE__, __LINE__, (message))
