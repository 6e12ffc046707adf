/*
 * Finds out where a file should go and writes it there. A save marks its object busy and gets a
 * Choice from the installed chooser, the fallback folder or a zenity process run on its own
 * thread. Whichever it was, the Choice is posted to the main thread, where finish clears the busy
 * flag, writes the data if there is a path and dispatches the outcome event. The chooser and
 * fallback folder are shared by the whole process behind one mutex, which is not recursive: code
 * holding it must not call the static functions that lock it again.
 */
#include "platform/net/FileReference.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Trace.h"
#include "platform/app/MainThread.h"
#include "platform/net/SharedObject.h"

extern char** environ;

namespace platform {

namespace fs = std::filesystem;

namespace {

struct Settings {
    std::mutex lock;
    FileReference::Chooser chooser;
    std::string fallback;
};

Settings& settings() {
    static Settings s;
    return s;
}

// A name the fallback folder can hold: one plain component.
bool plainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

// SDL's own driver setting is looked at first, so "offscreen" or "dummy" counts as headless even
// with a display. An empty display variable counts as unset.
bool headless() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return !(x && *x) && !(wayland && *wayland);
}

// The chooser program on the PATH, or empty.
std::string findChooser() {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string dirs = path;
    size_t start = 0;
    // The <= lets the last folder through: for "/bin:/usr/bin" end is 4, then 13, and start
    // becomes 14, past the size. Empty entries are skipped.
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            const std::string candidate = dir + "/zenity";
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}

// Runs the chooser directly with fixed arguments (the default name is one argument of its own)
// and reads the chosen path from its output.
FileReference::Choice runSystemChooser(const std::string& program, const std::string& defaultName) {
    using Kind = FileReference::Choice::Kind;
    int pipeFds[2];
    // Close-on-exec keeps both ends out of other programs started meanwhile; the copy that dup2
    // makes on the child's standard output does not carry the flag and stays open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return {Kind::Error, std::string("cannot open a pipe: ") + std::strerror(errno)};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    std::vector<std::string> args = {program, "--file-selection", "--save", "--title=Save chart",
                                     "--filename=" + defaultName};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay unchanged until the spawn is done.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns its error number instead of setting errno.
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        return {Kind::Error, "cannot start the file chooser: " + std::string(std::strerror(rc))};
    }
    std::string out;
    char buf[4096];
    // The loop sees the end only when no write end is left open, which is why the parent closed
    // its own above. It reads on past the size limit so that the child does not block on a full
    // pipe.
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // A path is short; anything longer is not an answer.
        if (out.size() < 65536) out.append(buf, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status)) return {Kind::Error, "the file chooser ended abnormally"};
    // zenity exits with 1 when the user cancels or closes the dialog.
    if (WEXITSTATUS(status) == 1) return {Kind::Cancel, {}};
    if (WEXITSTATUS(status) != 0)
        return {Kind::Error, "the file chooser failed (exit " + std::to_string(WEXITSTATUS(status)) + ")"};
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    if (out.empty() || out.find('\0') != std::string::npos || out.find('\n') != std::string::npos)
        return {Kind::Error, "the file chooser gave no usable path"};
    return {Kind::Path, out};
}

}  // namespace

void FileReference::setChooser(Chooser chooser) {
    std::lock_guard<std::mutex> guard(settings().lock);
    settings().chooser = std::move(chooser);
}

void FileReference::setFallbackFolder(const std::string& folder) {
    std::lock_guard<std::mutex> guard(settings().lock);
    settings().fallback = folder;
}

std::string FileReference::fallbackFolder() {
    std::lock_guard<std::mutex> guard(settings().lock);
    if (!settings().fallback.empty()) return settings().fallback;
    return (fs::path(SharedObject::storeRoot()) / "charts").string();
}

// Has to test in the same order as save: an installed chooser first, then headless, then the
// search for a program.
bool FileReference::writesToFallback() {
    {
        std::lock_guard<std::mutex> guard(settings().lock);
        if (settings().chooser) return false;
    }
    return headless() || findChooser().empty();
}

void FileReference::reset() {
    setChooser(nullptr);
    setFallbackFolder({});
}

std::string FileReference::writeFileAtomically(const std::string& path, const std::string& data) {
    const fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (ec) return "cannot create the folder of " + path + ": " + ec.message();
    // Beside the target, because rename replaces a file in one step only within one file system;
    // process 42 writes "a.json" as "a.json.tmp42".
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
    size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Kept before close and unlink can overwrite errno.
            const int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            return "cannot write " + path + ": " + std::strerror(err);
        }
        written += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename makes it visible, and close can still report
    // a write error.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return "cannot write " + path + ": " + std::strerror(err);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return "cannot replace " + path + ": " + std::strerror(err);
    }
    return {};
}

bool FileReference::save(const std::string& data, const std::string& defaultFileName) {
    // Changed here and in finish without a lock, so save belongs on the main thread.
    if (_busy) {
        TRACE("A save is still open; this one is refused");
        return false;
    }
    _busy = true;
    _errorText.clear();
    // Copied so that the chooser runs without the lock; it may then call functions such as
    // fallbackFolder itself.
    Chooser chooser;
    {
        std::lock_guard<std::mutex> guard(settings().lock);
        chooser = settings().chooser;
    }
    // Keeps the object alive until finish has run, and requires it to be owned by a shared_ptr.
    auto self = shared_from_this();
    if (chooser) {
        Choice choice = chooser(defaultFileName);
        MainThread::post([self, choice, data] { self->finish(choice, data); });
        return true;
    }
    const std::string program = headless() ? std::string() : findChooser();
    if (program.empty()) {
        Choice choice;
        // Joining an absolute name would drop the folder, and ".." would leave it, so only one
        // plain component gets through.
        if (!plainName(defaultFileName)) {
            choice = {Choice::Kind::Error, "refused file name \"" + defaultFileName + "\""};
        } else {
            choice = {Choice::Kind::Path, (fs::path(fallbackFolder()) / defaultFileName).string()};
        }
        MainThread::post([self, choice, data] { self->finish(choice, data); });
        return true;
    }
    // The dialog waits for the user: off the main thread, the answer comes back through its queue.
    std::thread([self, program, defaultFileName, data] {
        Choice choice = runSystemChooser(program, defaultFileName);
        MainThread::post([self, choice, data] { self->finish(choice, data); });
    }).detach();
    return true;
}

void FileReference::finish(const Choice& choice, const std::string& data) {
    // Cleared before the event goes out, so a listener may start the next save on this object.
    _busy = false;
    std::string type;
    switch (choice.kind) {
        case Choice::Kind::Cancel:
            type = CANCEL;
            break;
        case Choice::Kind::Error:
            _errorText = choice.text;
            type = IO_ERROR;
            break;
        case Choice::Kind::Path: {
            const std::string failure = writeFileAtomically(choice.text, data);
            if (failure.empty()) {
                _savedPath = choice.text;
                type = COMPLETE;
            } else {
                _errorText = failure;
                type = IO_ERROR;
            }
            break;
        }
    }
    Event event(type);
    dispatchEvent(event);
}

}  // namespace platform
