/*
 * Moves the clock on before queued main-thread work, and runs that before delivering HTTP
 * responses.
 */
#include "sched/ServiceStep.h"

#include "net/HttpClient.h"
#include "sched/MainThread.h"
#include "time/Clock.h"

namespace pf {

void stepServices(double dt) {
    Clock::instance().advance(dt);
    MainThread::runPending();
    HttpClient::getInstance().deliverCompleted();
}

}  // namespace pf
