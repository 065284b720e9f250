#include "Core/NtpChecker.h"

#include <cctype>
#include <cstdlib>

#include "Core/UtilString.h"
#include "SDK/ServiceSettings.h"
#include "net/HttpClient.h"
#include "time/Calendar.h"
#include "time/Clock.h"

namespace {

constexpr int kConnectTimeoutSeconds = 5;
constexpr int64_t kToleranceSeconds = 299;

// The value of a "Date" header line, whatever the case of its name: HTTP/2
// and some servers send "date:".
bool dateValue(const std::string& line, std::string& value) {
    static const char name[] = "date:";
    if (line.size() < sizeof name - 1) return false;
    for (size_t i = 0; i < sizeof name - 1; ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return false;
    size_t p = sizeof name - 1;
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    value = line.substr(p);
    return true;
}

}  // namespace

NtpChecker::NtpResult NtpChecker::evaluate(long code, const std::string& headers, int64_t deviceSeconds) {
    if (code != 200) return NtpResult::Failed;
    for (const std::string& line : UtilString::split(headers, "\r\n")) {
        std::string value;
        if (!dateValue(line, value)) continue;
        int64_t server = 0;
        // The C locale and a UTC reading: the device's zone and language must
        // not change what a server date means.
        if (!pf::Calendar::parseUtc(value, "%a, %d %b %Y %H:%M:%S %Z", &server)) return NtpResult::NoDate;
        const int64_t diff = server > deviceSeconds ? server - deviceSeconds : deviceSeconds - server;
        return diff <= kToleranceSeconds ? NtpResult::Ok : NtpResult::Mismatch;
    }
    return NtpResult::NoDate;
}

void NtpChecker::check(const std::function<void(NtpResult)>& callback) {
    auto& client = pf::HttpClient::getInstance();
    pf::HttpRequest* request = pf::HttpRequest::create();
    request->setUrl(ServiceSettings::clockPageUrl());
    request->setTag("ntp");
    auto done = callback;
    request->setCallback([done](pf::HttpClient*, pf::HttpResponse* response) {
        const NtpResult result =
            response ? evaluate(response->code(), response->headerBytes(), pf::Clock::instance().wallSeconds())
                     : NtpResult::Failed;
        if (done) done(result);
    });
    // A setting of the shared client: it stays for later requests until
    // someone changes it.
    client.setConnectTimeout(kConnectTimeoutSeconds);
    client.send(request);
}
