/*
 * Gives access to the root clip, the timer and the system browser. The clip and the address opener
 * live in function-level statics, made on first use, so they do not depend on the order in which
 * files are initialised. The clock calls pass straight on to Clock.
 */
#include "platform/app/Lib.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/Trace.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/app/Window.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

extern char** environ;

namespace platform {

namespace {
std::shared_ptr<Sprite>& rootClip() {
    static std::shared_ptr<Sprite> root;
    return root;
}

Lib::UrlOpener& urlOpener() {
    static Lib::UrlOpener opener;
    return opener;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithIgnoreCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}
}  // namespace

int32_t Lib::getTimer() {
    return static_cast<int32_t>(std::floor(Clock::nowMs()));
}

std::shared_ptr<Sprite> Lib::current() {
    auto& root = rootClip();
    if (!root) {
        root = std::make_shared<Sprite>();
        root->name = "root1";
    }
    // Checked on each call, so a clip made before the window is attached by a later one. Index 0
    // puts it beneath the stage's other children.
    if (root->get_parent() == nullptr) {
        Application* app = Application::get_current();
        if (app != nullptr && app->get_window() != nullptr)
            app->get_window()->get_stage()->addChildAt(root, 0);
    }
    return root;
}

Application* Lib::get_application() {
    return Application::get_current();
}

void Lib::setUrlOpener(UrlOpener opener) {
    urlOpener() = std::move(opener);
}

bool Lib::getURL(const std::string& url, const std::string& window) {
    if (!startsWithIgnoreCase(url, "http://") && !startsWithIgnoreCase(url, "https://")) {
        TRACE("Refusing to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    for (char c : url) {
        // The cast matters: where char is signed, the bytes of UTF-8 text are negative and would
        // be taken for control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
            TRACE("Refusing to open an address with control characters");
            return false;
        }
    }
    if (urlOpener()) return urlOpener()(url, window);
    // The address is one argument of the opener; no shell ever sees it.
    std::vector<char*> argv;
    // The argument list needs writable pointers, so both strings are local copies that live until
    // the spawn call returns.
    std::string opener = "xdg-open";
    argv.push_back(opener.data());
    std::string arg = url;
    argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Searches PATH and returns an error number directly. Success means only that the process
    // started, not that a page opened.
    int rc = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        TRACE("Could not start xdg-open to open " + url);
        return false;
    }
    // Do not wait for the browser; reap the opener in the background when it exits.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

void Lib::setManualClock(int32_t startMs) {
    Clock::setManual(startMs);
}
void Lib::advanceClock(int32_t ms) {
    Clock::advance(ms);
}
void Lib::useRealClock() {
    Clock::useReal();
}
bool Lib::manualClock() {
    return Clock::manual();
}

}  // namespace platform
