#include "SDK/PurchaseEventHandler.h"

#include <rapidjson/document.h>

#include "Manager/SaveStore.h"
#include "Manager/ShopTableDataManager.h"
#include "Manager/UserDataKey.h"
#include "Manager/UserDataManager.h"
#include "SDK/GoogleAnalytics.h"
#include "SDK/NativeLauncher.h"
#include "SDK/PurchaseEventConst.h"
#include "SDK/ServiceSettings.h"
#include "app/Stage.h"
#include "base/Log.h"
#include "billing/Signature.h"
#include "billing/Store.h"
#include "events/Events.h"
#include "sched/MainThread.h"
#include "store/KeyValueStore.h"

namespace {

constexpr const char* kTag = "Purchase";

std::string grantedKey(const std::string& orderId) {
    return UserDataKey::PurchaseGranted + orderId;
}

void dispatch(const char* event) {
    pf::Stage::instance().events().dispatch(event);
}

std::string jsonText(const rapidjson::Document& doc, const char* name) {
    auto it = doc.FindMember(name);
    return (it != doc.MemberEnd() && it->value.IsString()) ? std::string(it->value.GetString()) : std::string();
}

}  // namespace

void PurchaseEventHandler::onInitialized(bool) {}
void PurchaseEventHandler::onProductRequestSuccess(const std::vector<pf::billing::Product>&) {}
void PurchaseEventHandler::onProductRequestFailure(const std::string&) {}
void PurchaseEventHandler::onRestoreComplete(bool, const std::string&) {}

void PurchaseEventHandler::onSuccess(const pf::billing::Product& p) {
    pf::MainThread::post([p] { handlePurchase(p, true); });
}

void PurchaseEventHandler::onRestored(const pf::billing::Product& p) {
    pf::MainThread::post([p] { handlePurchase(p, false); });
}

void PurchaseEventHandler::onFailure(const pf::billing::Product&, const std::string&) {
    pf::MainThread::post([] { dispatch(PurchaseEventConst::Failed); });
}

void PurchaseEventHandler::onCanceled(const pf::billing::Product&) {
    pf::MainThread::post([] { dispatch(PurchaseEventConst::Canceled); });
}

bool PurchaseEventHandler::isGranted(const std::string& orderId) {
    return pf::KeyValueStore::instance().getBool(grantedKey(orderId), false);
}

bool PurchaseEventHandler::receiptIsGenuine(const pf::billing::Product& p) {
    const std::string key = ServiceSettings::storePublicKey();
    if (key.empty()) {
        // No key, no trust: without the store's key any receipt could be signed by anyone.
        pf::log(pf::LogLevel::Error, kTag,
                "no store public key is configured (ARDELANE_STORE_PUBLIC_KEY): purchases are refused");
        return false;
    }
    if (!pf::billing::verifySignature(key, p.receipt, p.signature)) return false;
    // The signature covers the receipt only: the product and order the plug-in
    // names must be the ones the receipt names, or a genuine receipt of a cheap
    // product could pay for a dear one.
    rapidjson::Document doc;
    doc.Parse(p.receipt.c_str(), p.receipt.size());
    if (doc.HasParseError() || !doc.IsObject()) return false;
    return jsonText(doc, "productId") == p.id && jsonText(doc, "orderId") == p.orderId && !p.orderId.empty();
}

bool PurchaseEventHandler::grant(const ShopTableData& row, const std::string& orderId) {
    auto* user = Singleton<UserDataManager>::getInstance();
    // The items and the order's mark are one store transaction: a crash or a
    // failed write leaves either all of them or none. It is on the disk before
    // the caller lets the store forget the order, or a power cut after the
    // consume could lose what was paid for.
    SaveStore::Batch batch;
    for (const ShopItem& item : row.items) user->addPurchasedItem(item.type, item.value);
    if (row.isFirst) user->setAlreadyBuyItem(row.id);
    if (!orderId.empty()) pf::KeyValueStore::instance().setBool(grantedKey(orderId), true);
    const bool durable = SaveStore::commitDurable();
    batch.commit();
    return durable;
}

bool PurchaseEventHandler::didPurchase(std::string productId) {
    const ShopTableData row = Singleton<ShopTableDataManager>::getInstance()->getDataFromProductId(productId);
    if (row.isNull() || ShopTableDataManager::itemBeyondCap(row) != ConstEnum::BounusItemType::None) return false;
    grant(row, "");
    return true;
}

void PurchaseEventHandler::handlePurchase(const pf::billing::Product& p, bool report) {
    auto* user = Singleton<UserDataManager>::getInstance();
    if (!user->isSetup()) {
        // The store hands back unconsumed purchases at launch, before the player
        // data is loaded: granting now would write the bought amounts over the
        // saved balances. Held, in order, until the set-up.
        pf::log(pf::LogLevel::Info, kTag, "order " + p.orderId + " waits for the player data");
        user->whenSetup([p, report] { handlePurchase(p, report); });
        return;
    }
    if (!receiptIsGenuine(p)) {
        pf::log(pf::LogLevel::Error, kTag,
                "purchase of " + p.id + " (order " + p.orderId + ") has no valid store signature");
        dispatch(PurchaseEventConst::Failed);
        return;
    }
    if (isGranted(p.orderId)) {
        // A restore or a re-delivery of an order already paid: only finish it
        // with the store.
        // The mark may still be waiting for a flush that failed: only a saved
        // grant lets the store forget the order.
        pf::log(pf::LogLevel::Info, kTag, "order " + p.orderId + " was already granted");
        if (SaveStore::commitDurable()) pf::billing::Store::instance().consume(p);
        return;
    }
    // Looked up once, over every row, before granting: marking a once-only
    // pack bought must not change what is reported below.
    const ShopTableData row = Singleton<ShopTableDataManager>::getInstance()->getDataFromProductId(p.id);
    if (row.isNull()) {
        // Left with the store unconsumed: it comes back once the shop sells it.
        pf::log(pf::LogLevel::Error, kTag, "no shop row sells product " + p.id + " (order " + p.orderId + ")");
        dispatch(PurchaseEventConst::Failed);
        return;
    }
    const ConstEnum::BounusItemType full = ShopTableDataManager::itemBeyondCap(row);
    if (full != ConstEnum::BounusItemType::None) {
        // Granted clipped, the order would be paid for and lost. Left with the store
        // unconsumed: it comes back at the next start, and pays once there is room.
        pf::log(pf::LogLevel::Error, kTag,
                "order " + p.orderId + " of " + p.id + " cannot be held (item kind " +
                    std::to_string(static_cast<int>(full)) + " would pass its limit): not granted");
        dispatch(PurchaseEventConst::Failed);
        return;
    }
    if (!grant(row, p.orderId)) {
        // Not consumed: the store hands the purchase back at the next start,
        // and the mark (still pending with the items) keeps it from paying twice.
        pf::log(pf::LogLevel::Error, kTag, "could not save the grant of order " + p.orderId);
    } else {
        pf::billing::Store::instance().consume(p);
    }
    if (report) {
        GoogleAnalytics::trackEvent(GAEventCategory::Eden, GAEventAction::Purchase, row.title, 0);
        NativeLauncher::sendAdBrixPurchase(NativeLauncher::createUUID(), row.productId, row.title, 0.0,
                                           static_cast<double>(row.price), 1, GAEventCategory::Crystal);
    }
    dispatch(PurchaseEventConst::Complated);
}
