#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Text from outside (file names, titles and keys read from a file, a script's words, a peer's
// message) as a log line may show it: the one escaping of such text. No line break, terminal
// control or broken UTF-8 of it reaches the log as it is: the control characters (C0, DEL and
// C1) as \n, \r, \t or \xHH, every byte that is not part of valid UTF-8 as \xHH, and the
// characters that move or reorder what a viewer shows (U+2028, U+2029, the bidirectional
// overrides U+202A-U+202E and isolates U+2066-U+2069) as \uHHHH. At most maxBytes are kept, then
// " ... (N more bytes)", N counted from `whole` when that is longer than the text (the text is
// then already a cut of what was given).
std::string printable(std::string_view text, std::size_t maxBytes = 256, std::size_t whole = 0);

// The same escaping with line breaks and tabs kept: what every log line goes through, so a text
// that reached a message unescaped still writes no terminal control into the log.
std::string printableLines(std::string_view text);

}  // namespace platform
