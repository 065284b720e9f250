/*
 * Passes test-only requests on to the platform's services: the HTTP client, files, the save store,
 * the stage, the main-thread queue and the random source. Most free functions go through the Hooks
 * struct, which reaches the shared instance or static function concerned. The sync counts are the
 * exception, read and reset directly in the counting file layer. No state is kept here, so an
 * effect lasts as long as the service holds it.
 */
#include "testing/Hooks.h"

#include <utility>

#include "app/Stage.h"
#include "files/Files.h"
#include "net/HttpClient.h"
#include "sched/MainThread.h"
#include "store/KeyValueStore.h"
#include "time/Random.h"

namespace pf::testing {

// The sync-counting file layer (SyncCountingFiles.cpp). It has no header of its own:
// tests reach it only through the hooks below.
namespace detail {
// Declared by hand, so these must be kept in step with their definitions: a changed name or
// parameter list shows only at link time, and a changed return type may not show at all.
const char* syncCountingLayer();
StoreFileSyncs syncCounts();
void resetSyncCounts();
}  // namespace detail

// Friendship is granted to this struct and does not extend to the free functions below, so a call
// needing non-public access has to be made from a member here.
struct Hooks {
    static HttpClient& http() { return HttpClient::getInstance(); }
    static Files& files() { return Files::instance(); }
    static void setTransport(std::shared_ptr<HttpTransport> t) { http().setTransport(std::move(t)); }
    static void waitTransfers() { http().waitTransfers(); }
    static void resetHttp() { http().reset(); }
    static void failNextWrite() { files().failNextWrite(); }
    static void failNextRename() { files().failNextRename(); }
    static void truncateNextWrite() { files().truncateNextWrite(); }
    static void setNotices(bool on) { files().setChangeNoticesEnabled(on); }
    static KeyValueStore& store() { return KeyValueStore::instance(); }
    static std::vector<std::string> keys() { return store().keys(); }
    static std::map<std::string, Value> snapshot() { return store().snapshot(); }
    static void clearStore() { store().clear(); }
    static void failNextFlush() { store().failNextFlush(); }
    static int flushCount() { return store().flushCount(); }
    static size_t dirtyCount() { return store().dirtyCount(); }
    static void setFileLayer(const std::string& name) { store().setFileLayer(name); }
    static void resetStage() { Stage::instance().reset(); }
    static void clearMainThread() { MainThread::clear(); }
    static void seedSecure(uint64_t seed) { Random::replaySecure(seed); }
};

void setHttpTransport(std::shared_ptr<HttpTransport> transport) {
    Hooks::setTransport(std::move(transport));
}
void waitForHttpTransfers() {
    Hooks::waitTransfers();
}
void resetHttp() {
    Hooks::resetHttp();
}
void failNextWrite() {
    Hooks::failNextWrite();
}
void failNextRename() {
    Hooks::failNextRename();
}
void truncateNextWrite() {
    Hooks::truncateNextWrite();
}
void setChangeNoticesEnabled(bool enabled) {
    Hooks::setNotices(enabled);
}
std::vector<std::string> storeKeys() {
    return Hooks::keys();
}
std::map<std::string, Value> storeSnapshot() {
    return Hooks::snapshot();
}
void clearStore() {
    Hooks::clearStore();
}
void failNextStoreFlush() {
    Hooks::failNextFlush();
}
int storeFlushCount() {
    return Hooks::flushCount();
}
size_t storeDirtyCount() {
    return Hooks::dirtyCount();
}
void countStoreFileSyncs(bool on) {
    // Only the layer's name is handed over; the store does the switching, while the counts stay
    // with the layer.
    Hooks::setFileLayer(on ? detail::syncCountingLayer() : "");
}
StoreFileSyncs storeFileSyncs() {
    return detail::syncCounts();
}
void resetStoreFileSyncs() {
    detail::resetSyncCounts();
}
void resetStage() {
    Hooks::resetStage();
}
void clearMainThreadQueue() {
    Hooks::clearMainThread();
}
void seedSecureSource(uint64_t seed) {
    Hooks::seedSecure(seed);
}

}  // namespace pf::testing
