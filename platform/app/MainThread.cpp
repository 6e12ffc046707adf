/*
 * Keeps a locked list of tasks that any thread may add to and one caller takes whole.
 */
#include "platform/app/MainThread.h"

#include <mutex>
#include <vector>

namespace platform {

namespace {
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
};
Queue& queue() {
    static Queue q;
    return q;
}
}  // namespace

void MainThread::post(std::function<void()> task) {
    if (!task) return;
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    q.tasks.push_back(std::move(task));
}

int MainThread::runPending() {
    Queue& q = queue();
    // The tasks are moved out so that they run without the lock; a task that posts another would
    // otherwise block on the mutex its own thread holds.
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(q.mutex);
        tasks.swap(q.tasks);
    }
    for (auto& task : tasks) task();
    return static_cast<int>(tasks.size());
}

void MainThread::clear() {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    q.tasks.clear();
}

}  // namespace platform
