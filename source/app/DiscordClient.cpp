/*
 * Keeps one presence client and the thread that pumps it in a single Runner, created on first use.
 * initialize starts the thread, which starts the client, runs its callbacks at intervals and shuts
 * it down after end raises the stop flag. changePresence works on the caller's thread: it fills a
 * kept record and hands it to the same client. After a shutdown the thread can be started again.
 */
#include "app/DiscordClient.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/Printable.h"
#include "platform/Trace.h"

std::string DiscordClient::applicationId;
int32_t DiscordClient::pumpIntervalMs = 2000;

namespace {

double systemNowMs() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// The presence thread with its client; the thread is ended and joined before the program exits.
struct Runner {
    platform::PresenceClient client;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    bool started = false;  // the first initialize of the run has logged

    ~Runner() { end(); }
    // Does nothing harmful when repeated: after the join the thread is no longer joinable. The
    // lock is released before the join, because body needs the mutex to see the flag and leave its
    // loop.
    void end() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }
    // Takes the id and the interval by value, so later changes to the static settings count from
    // the next start on.
    void body(std::string id, int32_t intervalMs) {
        TRACE("Discord Client starting...");
        client.start(id, {&DiscordClient::onReady, &DiscordClient::onError, &DiscordClient::onDisconnected});
        TRACE("Discord Client started.");
        std::unique_lock<std::mutex> lock(mutex);
        while (!stop) {
            // Callbacks run without the mutex, so end can raise the flag while they are busy.
            lock.unlock();
            client.runCallbacks();
            lock.lock();
            // The predicate is checked under the lock before sleeping, so a stop raised during the
            // callbacks isn't missed. With an interval of 2000 a stop ends the wait at once
            // instead of after up to two seconds.
            wake.wait_for(lock, std::chrono::milliseconds(intervalMs), [this] { return stop; });
        }
        lock.unlock();
        client.shutdown();
    }
};

Runner& runner() {
    static Runner r;
    return r;
}

std::optional<DiscordClient::Presence> gLast;
double (*gNowMs)() = &systemNowMs;

}  // namespace

void DiscordClient::initialize() {
    Runner& r = runner();
    // One client serves the whole run, however often the title screen is visited.
    if (r.thread.joinable()) return;
    // Left true by an earlier end; without this the new thread would skip its loop and shut the
    // client down straight away.
    r.stop = false;
    r.thread = std::thread([&r, id = applicationId, interval = pumpIntervalMs] { r.body(id, interval); });
    if (!r.started) TRACE("Discord Client initialized");
    r.started = true;
}

void DiscordClient::shutdown() {
    runner().end();
}

void DiscordClient::onReady() {
    // A local record, so lastPresence doesn't report this first presence.
    Presence p;
    p.details = "In the Menus";
    p.largeImageKey = "icon";
    p.largeImageText = "groovixgame";
    runner().client.updatePresence(p);
}

void DiscordClient::onError(int32_t code, const std::string& message) {
    TRACE("Error! " + std::to_string(code) + " : " + platform::printable(message));
}

void DiscordClient::onDisconnected(int32_t code, const std::string& message) {
    TRACE("Disconnected! " + std::to_string(code) + " : " + platform::printable(message));
}

void DiscordClient::changePresence(const std::string& details, const std::optional<std::string>& state,
                                   const std::optional<std::string>& smallImageKey, bool hasStartTimestamp,
                                   double endTimestamp) {
    // Both times are in milliseconds until the end of the method. With a clock of 1700000000000
    // and 90000 remaining, end becomes 1700000090000, and the client receives 1700000000 and
    // 1700000090 seconds.
    const double start = hasStartTimestamp ? gNowMs() : 0;
    double end = endTimestamp;
    if (end > 0) end += start;
    // Field by field, so the strings kept from the last call are written over in place.
    if (!gLast) gLast.emplace();
    Presence& p = *gLast;
    p.details.assign(details);
    if (!state)
        p.state.reset();
    else if (p.state)
        p.state->assign(*state);
    else
        p.state.emplace(*state);
    if (!smallImageKey)
        p.smallImageKey.reset();
    else if (p.smallImageKey)
        p.smallImageKey->assign(*smallImageKey);
    else
        p.smallImageKey.emplace(*smallImageKey);
    // Filled on the first call and kept in gLast afterwards, so later calls skip both assignments.
    if (p.largeImageKey.empty()) p.largeImageKey = "icon";
    if (p.largeImageText.empty()) p.largeImageText = "groovixgame";
    p.startTimestamp = static_cast<int64_t>(start / 1000);
    p.endTimestamp = static_cast<int64_t>(end / 1000);
    runner().client.updatePresence(p);
}

bool DiscordClient::running() {
    return runner().thread.joinable();
}

const std::optional<DiscordClient::Presence>& DiscordClient::lastPresence() {
    return gLast;
}

void DiscordClient::setTimeSource(double (*nowMs)()) {
    // Null puts the system clock back.
    gNowMs = nowMs ? nowMs : &systemNowMs;
}

void DiscordClient::reset() {
    runner().end();
    runner().started = false;
    gLast.reset();
    gNowMs = &systemNowMs;
    applicationId.clear();
    pumpIntervalMs = 2000;
}
