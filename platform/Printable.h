#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Text from outside (file names, keys read from a file, a peer's message) as a log line may show it:
// control characters written as \xNN, so a line break in a name cannot forge a line of its own,
// and at most maxBytes kept ("..." marks the cut).
std::string printable(std::string_view text, std::size_t maxBytes = 256);

}  // namespace platform
