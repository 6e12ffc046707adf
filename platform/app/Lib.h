#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Application;
class Sprite;

class Lib {
public:
    // Milliseconds since start-up, from the clock (real, or the manual test clock).
    static int32_t getTimer();
    // The root clip, made on first read and put on the application window's stage (also when the
    // window is created later). Start-up adds the document root as its first child.
    static std::shared_ptr<Sprite> current();
    static std::shared_ptr<Sprite> get_current() { return current(); }
    static Application* get_application();
    // Opens an http or https address in the system browser (xdg-open, given the address as one
    // argument, no shell). Other schemes are refused with a log line; returns whether it started.
    static bool getURL(const std::string& url, const std::string& window = "");
    // Tests record the addresses that getURL would open instead of starting a browser; the
    // checks above still apply. An empty function restores the browser.
    using UrlOpener = std::function<bool(const std::string& url, const std::string& window)>;
    static void setUrlOpener(UrlOpener opener);

    // Test clock: from setManualClock on, time moves only by advanceClock.
    static void setManualClock(int32_t startMs = 0);
    static void advanceClock(int32_t ms);
    static void useRealClock();
    static bool manualClock();
};

}  // namespace platform
