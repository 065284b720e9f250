#include "testing/StoreScript.h"

#include "testing/StandInKey.h"

namespace pf::testing {

StoreScript& StoreScript::instance() {
    static StoreScript* s = new StoreScript();
    return *s;
}

StoreScript::StoreScript() {
    billing::Store::instance().setSigner(sign);
}

std::string StoreScript::publicKey() {
    return standInPublicKey();
}

std::string StoreScript::sign(const std::string& data) {
    return signWithStandInKey(data);
}

void StoreScript::setCatalog(std::vector<billing::Product> catalog) {
    billing::Store::instance().setCatalog(std::move(catalog));
}

void StoreScript::nextSucceeds() {
    billing::Store::instance().queueOutcome(billing::Outcome::Success);
}

void StoreScript::nextFails(const std::string& message) {
    billing::Store::instance().queueOutcome(billing::Outcome::Failure, message);
}

void StoreScript::nextCanceled() {
    billing::Store::instance().queueOutcome(billing::Outcome::Cancel);
}

void StoreScript::nextUnanswered() {
    billing::Store::instance().queueOutcome(billing::Outcome::Unanswered);
}

void StoreScript::setDelay(double seconds) {
    billing::Store::instance().setDelay(seconds);
}

billing::Product StoreScript::restored(const std::string& productId) {
    billing::Product p = billing::Store::instance().makeTransaction(productId);
    billing::Store::instance().deliverRestored(p);
    return p;
}

void StoreScript::restoredAgain(const billing::Product& p) {
    billing::Store::instance().deliverRestored(p);
}

void StoreScript::successAgain(const billing::Product& p) {
    billing::Store::instance().deliverSuccessAgain(p);
}

void StoreScript::deliverOnPluginThread(bool on) {
    billing::Store::instance().setDeliverOnPluginThread(on);
}

billing::Product StoreScript::forged(const std::string& productId) {
    billing::Product p = billing::Store::instance().makeTransaction(productId);
    // Sign a different text: the receipt no longer matches its signature.
    p.signature = sign(p.receipt + " ");
    return p;
}

void StoreScript::reset() {
    billing::Store::instance().reset();
    billing::Store::instance().setSigner(sign);
}

}  // namespace pf::testing
