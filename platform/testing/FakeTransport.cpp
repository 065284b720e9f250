/*
 * Stands in for the network by answering each job from a list of rules. respond, fail and timeout
 * append rules; perform walks them in the order added, and the first whose pattern occurs in the
 * URL decides the result. One mutex guards both the rules and the log of requested URLs, since
 * perform may run on another thread than the test.
 */
#include "testing/FakeTransport.h"

#include <utility>

namespace pf::testing {

void FakeTransport::respond(const std::string& pattern, Answer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    rules_.push_back({pattern, Kind::Respond, std::move(answer), ""});
}
void FakeTransport::fail(const std::string& pattern, const std::string& error) {
    std::lock_guard<std::mutex> lock(mutex_);
    rules_.push_back({pattern, Kind::Fail, {}, error});
}
void FakeTransport::timeout(const std::string& pattern) {
    std::lock_guard<std::mutex> lock(mutex_);
    rules_.push_back({pattern, Kind::Timeout, {}, "timed out"});
}
void FakeTransport::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    rules_.clear();
    requested_.clear();
}
std::vector<std::string> FakeTransport::requested() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requested_;
}

HttpResult FakeTransport::perform(const HttpJob& job, double sendUptime) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Logged before matching, so URLs that no rule answers are recorded too.
    requested_.push_back(job.url);
    HttpResult r;
    for (const Rule& rule : rules_) {
        if (job.url.find(rule.pattern) == std::string::npos) continue;
        switch (rule.kind) {
            case Kind::Respond:
                r.complete = true;
                r.code = rule.answer.code;
                // Code 200 with "A: b\r\n" gives "HTTP/1.1 200\r\nA: b\r\n\r\n", the blank line
                // ending the headers.
                r.headers = "HTTP/1.1 " + std::to_string(rule.answer.code) + "\r\n" + rule.answer.headers + "\r\n";
                r.body = rule.answer.body;
                return r;
            case Kind::Fail:
                r.error = rule.error;
                return r;
            case Kind::Timeout:
                r.error = "timed out after " + std::to_string(job.readTimeout) + " s";
                // Nothing sleeps here: sent at uptime 10 with a limit of 30, the result is marked
                // not before 40.
                r.notBeforeUptime = sendUptime + job.readTimeout;
                return r;
        }
    }
    r.error = "no canned answer for " + job.url;
    return r;
}

}  // namespace pf::testing
