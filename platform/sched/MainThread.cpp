/*
 * Keeps a queue that any thread may fill and the main thread empties, and remembers which thread
 * counts as main. The queue's lock is held only while work is added, taken or counted, not while
 * it runs.
 */
#include "sched/MainThread.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "base/Trace.h"

namespace pf {

namespace {
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};
Queue& queue() {
    // Never deleted, so a thread may still post while static objects are destroyed at exit.
    static Queue* q = new Queue();
    return *q;
}
std::mutex gMainIdMutex;
std::thread::id gMainId = std::this_thread::get_id();  // static init runs on the process's first thread
}  // namespace

void MainThread::post(std::function<void()> fn) {
    if (!fn) return;
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.work.push_back(std::move(fn));
}

void MainThread::runPending() {
    std::vector<std::function<void()>> batch;
    {
        Queue& q = queue();
        std::lock_guard<std::mutex> lock(q.mutex);
        // Taking the whole batch first lets the work itself call post without deadlocking on the
        // mutex.
        batch.swap(q.work);
    }
    for (auto& fn : batch) fn();
}

size_t MainThread::pendingCount() {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.work.size();
}

bool MainThread::isMainThread() {
    std::lock_guard<std::mutex> lock(gMainIdMutex);
    return std::this_thread::get_id() == gMainId;
}

void MainThread::adoptCurrentThread() {
    std::lock_guard<std::mutex> lock(gMainIdMutex);
    gMainId = std::this_thread::get_id();
}

bool MainThread::expectMain(const char* api) {
    if (isMainThread()) return true;
    Trace::instance().record("thread.violation", api);
    return false;
}

void MainThread::clear() {
    // Declared before the lock and so destroyed after it is released: destructors of captured
    // objects may post.
    std::vector<std::function<void()>> dropped;
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    dropped.swap(q.work);
}

}  // namespace pf
