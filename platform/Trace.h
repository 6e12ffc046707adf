#pragma once

#include <functional>
#include <string>

namespace platform {

// Writes one log line "file:line: message" to standard output (or to the installed sink); safe
// from any thread, one whole line at a time.
void traceLine(const char* file, int line, const std::string& message);

// Tests capture log lines by installing a sink; an empty function restores standard output.
using TraceSink = std::function<void(const std::string& line)>;
void setTraceSink(TraceSink sink);

}  // namespace platform

#define TRACE(message) ::platform::traceLine(__FILE__, __LINE__, (message))
