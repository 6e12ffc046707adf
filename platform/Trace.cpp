#include "platform/Trace.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/Printable.h"
#include "qvg/SourceRoot.h"

namespace platform {
namespace {

TraceSink& sink() {
    static TraceSink s;
    return s;
}

// Lines come from the presence and loader threads too: one line at a time, and never while the
// sink is being replaced. Recursive, so a sink may itself log.
std::recursive_mutex& lineMutex() {
    static std::recursive_mutex m;
    return m;
}

const char* relativePath(const char* file) {
#ifdef QVG_SOURCE_ROOT
    const size_t n = std::strlen(QVG_SOURCE_ROOT);
    if (std::strncmp(file, QVG_SOURCE_ROOT, n) == 0) return file + n;
#endif
    // Compiler caches hand the compiler paths relative to the build folder ("../../engine/...").
    while (std::strncmp(file, "../", 3) == 0 || std::strncmp(file, "./", 2) == 0)
        file += file[1] == '/' ? 2 : 3;
    return file;
}

}  // namespace

void traceLine(const char* file, int line, const std::string& message) {
    char head[512];
    std::snprintf(head, sizeof head, "%s:%d: ", relativePath(file), line);
    // Whatever a message holds, no terminal control or reordering character reaches the log, and
    // no text of it starts a line: each line break the message still holds (a multi-line message
    // of the log's own, or a text from content some site put in unescaped) goes on a continuation
    // line that starts with kTraceContinuation. Texts from content are escaped whole where they
    // are put in (through printable, their line breaks too).
    const std::string body = printableLines(message);
    std::string text = head;
    text.reserve(text.size() + body.size() + 16);
    for (std::size_t from = 0;;) {
        const std::size_t end = body.find('\n', from);
        text.append(body, from, end == std::string::npos ? std::string::npos : end - from);
        if (end == std::string::npos) break;
        text += '\n';
        text += kTraceContinuation;
        from = end + 1;
    }
    std::lock_guard<std::recursive_mutex> lock(lineMutex());
    if (sink()) {
        sink()(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void setTraceSink(TraceSink s) {
    std::lock_guard<std::recursive_mutex> lock(lineMutex());
    sink() = std::move(s);
}

}  // namespace platform
