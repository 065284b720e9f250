/*
 * Counts references, deletes an object when its last one is dropped, and keeps live objects and
 * pending releases in one process-wide registry. Constructors and destructors add and remove
 * objects there, which feeds the live counts. autoRelease() puts an object in the pool without
 * changing its count, and drain() later drops that reference. One non-recursive mutex guards both
 * containers.
 */
#include "base/RefCounted.h"

#include <cassert>
#include <cstdlib>
#include <mutex>
#include <typeinfo>
#include <unordered_set>

#include "base/Trace.h"

namespace pf {

namespace {
struct Registry {
  std::mutex mutex;
  std::unordered_set<const RefCounted*> live;
  std::vector<RefCounted*> pool;
};
Registry& registry() {
  static Registry* r = new Registry();  // used by objects destroyed at exit
  return *r;
}

std::string demangledName(const char* mangled);
}  // namespace

RefCounted::RefCounted() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.live.insert(this);
}

RefCounted::~RefCounted() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.live.erase(this);
}

void RefCounted::retain() {
  // Relaxed order is enough because the caller must already hold a reference.
  int before = refs_.fetch_add(1, std::memory_order_relaxed);
  assert(before > 0 && "retain of a released object");
  (void)before;
}

void RefCounted::release() {
  // Acquire-release order makes other threads' earlier writes to the object visible before the
  // delete.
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
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  std::map<std::string, int> out;
  for (const RefCounted* p : r.live) ++out[demangledName(typeid(*p).name())];
  return out;
}

int RefCounted::liveCount(const std::string& typeName) {
  auto counts = liveCounts();
  auto it = counts.find(typeName);
  return it == counts.end() ? 0 : it->second;
}

int RefCounted::liveTotal() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  return static_cast<int>(r.live.size());
}

void ReleasePool::add(RefCounted* obj) {
  if (!obj) return;
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // An object added twice is stored twice and released twice, so each entry needs a reference of
  // its own.
  r.pool.push_back(obj);
}

size_t ReleasePool::pending() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.pool.size();
}

void ReleasePool::drain() {
  std::vector<RefCounted*> batch;
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Swapping the pool out lets release() run unlocked; a delete locks this same mutex in
    // ~RefCounted and would otherwise deadlock.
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
  // The demangler allocates its result with malloc, so it goes back through free(), which accepts
  // null.
  std::free(d);
  return out;
}
}  // namespace
}  // namespace pf
