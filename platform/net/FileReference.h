#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"

namespace platform {

// The save dialog. save() asks where to write (the system's file chooser when one can be run,
// else a fallback folder) and then writes the data under a temporary name renamed over the file.
// Every save reports exactly one outcome event, "complete", "cancel" or "ioError", from the main
// thread's queue (so never from inside save()). The chooser never runs through a shell.
class FileReference : public EventDispatcher, public std::enable_shared_from_this<FileReference> {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CANCEL = "cancel";
    static constexpr const char* IO_ERROR = "ioError";

    // What a chooser answers: a path to write to, a cancel, or an error with its reason.
    struct Choice {
        enum class Kind { Path, Cancel, Error };
        Kind kind = Kind::Cancel;
        std::string text;
    };
    // Asked with the default file name; may block (the system's chooser runs off the main thread).
    using Chooser = std::function<Choice(const std::string& defaultName)>;

    // Tests (and front ends) put a chooser here; null restores the system's.
    static void setChooser(Chooser chooser);
    // The folder the headless fallback writes into; empty restores "charts" under the user data
    // folder.
    static void setFallbackFolder(const std::string& folder);
    static std::string fallbackFolder();
    // True when a save now would write into the fallback folder without asking anyone where.
    static bool writesToFallback();
    static void reset();

    // Starts a save; false (and no event) when this object's earlier save has not ended yet. A
    // default name with a path separator, NUL, or one that is empty, "." or ".." ends in
    // "ioError" when the fallback folder is used.
    bool save(const std::string& data, const std::string& defaultFileName);
    bool busy() const { return _busy; }
    // Where the last completed save wrote, and the reason of the last "ioError".
    const std::string& savedPath() const { return _savedPath; }
    const std::string& errorText() const { return _errorText; }

    // Writes data to path through a temporary file beside it; the reason on failure, empty on
    // success.
    static std::string writeFileAtomically(const std::string& path, const std::string& data);

private:
    void finish(const Choice& choice, const std::string& data);

    bool _busy = false;
    std::string _savedPath;
    std::string _errorText;
};

}  // namespace platform
