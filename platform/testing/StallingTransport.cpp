#include "testing/StallingTransport.h"

namespace pf::testing {

StallingTransport::StallingTransport(std::shared_ptr<HttpTransport> inner)
    : inner_(inner ? std::move(inner) : makeCurlTransport()) {}

void StallingTransport::stall(const std::string& urlPrefix) {
    const uint64_t sent = HttpClient::getInstance().sentCount();
    std::lock_guard<std::mutex> lock(mutex_);
    changes_.emplace_back(sent, urlPrefix);
}

std::string StallingTransport::stalled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return changes_.empty() ? std::string() : changes_.back().second;
}

HttpResult StallingTransport::perform(const HttpJob& job, double sendUptime) {
    // What was in force when the request was sent, not now.
    std::string prefix;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& [after, p] : changes_)
            if (job.sequence > after) prefix = p;
    }
    if (prefix.empty() || job.url.compare(0, prefix.size(), prefix) != 0) return inner_->perform(job, sendUptime);
    // A server that accepted the connection and never answers: the whole-transfer limit is
    // what ends the request, as it does with libcurl.
    HttpResult r;
    r.error = "Timeout was reached: Operation timed out after " + std::to_string(job.readTimeout * 1000LL) +
              " milliseconds with 0 bytes received";
    r.notBeforeUptime = sendUptime + job.readTimeout;
    return r;
}

}  // namespace pf::testing
