#include "base/RefCounted.h"

#include <cassert>
#include <cstdlib>
#include <mutex>
#include <typeinfo>

#include "base/Trace.h"

namespace pf {

// Every live object is linked into one list (newest first); the count is kept beside it.
struct LiveRegistry {
    std::mutex mutex;
    RefCounted* head = nullptr;
    size_t count = 0;
    std::vector<RefCounted*> pool;

    void link(RefCounted* o) {
        o->liveNext_ = head;
        if (head) head->livePrev_ = o;
        head = o;
        ++count;
    }
    void unlink(RefCounted* o) {
        if (o->livePrev_)
            o->livePrev_->liveNext_ = o->liveNext_;
        else
            head = o->liveNext_;
        if (o->liveNext_) o->liveNext_->livePrev_ = o->livePrev_;
        o->livePrev_ = o->liveNext_ = nullptr;
        --count;
    }
};

namespace {
LiveRegistry& registry() {
    static LiveRegistry* r = new LiveRegistry();  // used by objects destroyed at exit
    return *r;
}

std::string demangledName(const char* mangled);
}  // namespace

RefCounted::RefCounted() {
    LiveRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.link(this);
}

RefCounted::~RefCounted() {
    LiveRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.unlink(this);
}

void RefCounted::retain() {
    int before = refs_.fetch_add(1, std::memory_order_relaxed);
    assert(before > 0 && "retain of a released object");
    (void)before;
}

void RefCounted::release() {
    int before = refs_.fetch_sub(1, std::memory_order_acq_rel);
    if (before <= 0) {
        // Over-release: report instead of freeing twice.
        refs_.store(0);
        warn("ref_over_release", "release of an object with no references");
        return;
    }
    if (before == 1) delete this;
}

RefCounted* RefCounted::autoRelease() {
    ReleasePool::add(this);
    return this;
}

std::map<std::string, int> RefCounted::liveCounts() {
    LiveRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::map<std::string, int> out;
    for (const RefCounted* p = r.head; p != nullptr; p = p->liveNext_) ++out[demangledName(typeid(*p).name())];
    return out;
}

int RefCounted::liveCount(const std::string& typeName) {
    auto counts = liveCounts();
    auto it = counts.find(typeName);
    return it == counts.end() ? 0 : it->second;
}

int RefCounted::liveTotal() {
    LiveRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return static_cast<int>(r.count);
}

void ReleasePool::add(RefCounted* obj) {
    if (!obj) return;
    LiveRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.pool.push_back(obj);
}

size_t ReleasePool::pending() {
    LiveRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.pool.size();
}

void ReleasePool::drain() {
    std::vector<RefCounted*> batch;
    {
        LiveRegistry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        batch.swap(r.pool);
    }
    for (RefCounted* p : batch) p->release();
}

}  // namespace pf

#include <cxxabi.h>

namespace pf {
namespace {
std::string demangledName(const char* mangled) {
    int status = 0;
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : mangled;
    std::free(d);
    return out;
}
}  // namespace
}  // namespace pf
