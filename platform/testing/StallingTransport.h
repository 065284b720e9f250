// StallingTransport: a transport that can make a server stop answering. Requests to a
// stalled address get no answer until the time-out they were sent with has passed, measured
// on the virtual clock, so a scenario sees the game's time-out handling without waiting for
// it; every other request goes to the wrapped transport. A stall (or its end) applies to the
// requests sent after it on the main thread, however late the worker gets to them, so a
// scenario has the same outcome on every run.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "net/HttpClient.h"

namespace pf::testing {

class StallingTransport final : public HttpTransport {
public:
    // inner: where answered requests go (null: libcurl).
    explicit StallingTransport(std::shared_ptr<HttpTransport> inner = nullptr);

    // Requests sent from now on whose URL starts with this prefix are not answered; ""
    // answers all again. Main thread (where requests are sent).
    void stall(const std::string& urlPrefix);
    void resume() { stall(""); }
    std::string stalled() const;

    HttpResult perform(const HttpJob& job, double sendUptime) override;

private:
    std::shared_ptr<HttpTransport> inner_;
    mutable std::mutex mutex_;
    // (the client's sent count when the stall was set, prefix), oldest first.
    std::vector<std::pair<uint64_t, std::string>> changes_;
};

}  // namespace pf::testing
