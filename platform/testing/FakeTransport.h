// A transport with canned answers, for tests that need no server.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "net/HttpClient.h"

namespace pf::testing {

// Canned answers by URL substring, first match wins; unmatched URLs fail.
class FakeTransport : public HttpTransport {
public:
    struct Answer {
        long code = 200;
        std::string headers;  // extra header lines, "Name: value\r\n" each
        std::string body;
    };
    void respond(const std::string& pattern, Answer answer);
    void fail(const std::string& pattern, const std::string& error = "connection refused");
    void timeout(const std::string& pattern);  // arrives after the captured limit, in virtual time
    void clear();
    std::vector<std::string> requested() const;  // URLs seen, in order
    HttpResult perform(const HttpJob& job, double sendUptime) override;

private:
    enum class Kind { Respond, Fail, Timeout };
    struct Rule {
        std::string pattern;
        Kind kind;
        Answer answer;
        std::string error;
    };
    mutable std::mutex mutex_;
    std::vector<Rule> rules_;
    std::vector<std::string> requested_;
};

}  // namespace pf::testing
