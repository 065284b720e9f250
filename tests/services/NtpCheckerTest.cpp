#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <optional>
#include <thread>

#include "Core/NtpChecker.h"
#include "ServicesTest.h"
#include "net/HttpClient.h"
#include "testing/Hooks.h"
#include "time/Calendar.h"

namespace {

using R = NtpChecker::NtpResult;

TEST(NtpEvaluate, ReadsTheFirstDateLineAsUtc) {
    const int64_t now = 1768446000;  // 2026-01-15 03:00:00 UTC
    const std::string date = "Date: " + pf::Calendar::httpDate(now);
    struct Case {
        const char* name;
        long code;
        std::string headers;
        R want;
    };
    const Case cases[] = {
        {"crlf", 200, "HTTP/1.1 200 OK\r\nServer: x\r\n" + date + "\r\n\r\n", R::Ok},
        {"lf only", 200, "HTTP/1.1 200 OK\n" + date + "\n", R::Ok},
        {"lower-case name", 200, "HTTP/2 200\r\ndate: " + pf::Calendar::httpDate(now) + "\r\n", R::Ok},
        {"no blank after colon", 200, "HTTP/2 200\r\ndate:" + pf::Calendar::httpDate(now) + "\r\n", R::Ok},
        {"299 ahead", 200, "Date: " + pf::Calendar::httpDate(now + 299), R::Ok},
        {"299 behind", 200, "Date: " + pf::Calendar::httpDate(now - 299), R::Ok},
        {"300 ahead", 200, "Date: " + pf::Calendar::httpDate(now + 300), R::Mismatch},
        {"300 behind", 200, "Date: " + pf::Calendar::httpDate(now - 300), R::Mismatch},
        {"rfc 850", 200, "Date: Thursday, 15-Jan-26 03:00:00 GMT\r\n", R::NoDate},
        {"no date", 200, "HTTP/1.1 200 OK\r\nServer: x\r\n", R::NoDate},
        {"empty", 200, "", R::NoDate},
        {"garbage first date wins", 200, "Date: soon\r\n" + date + "\r\n", R::NoDate},
        {"other header starting with date", 200, "Date-Like: 1\r\n" + date + "\r\n", R::Ok},
        {"404", 404, date, R::Failed},
        {"no connection", -1, "", R::Failed},
        {"500", 500, date, R::Failed},
    };
    for (const Case& c : cases) EXPECT_EQ(NtpChecker::evaluate(c.code, c.headers, now), c.want) << c.name;
}

TEST(NtpEvaluate, IgnoresTheDeviceTimeZoneAndLocale) {
    const int64_t now = 1768446000;
    const std::string zone = pf::Calendar::timeZone();
    // In January Tokyo is 9 hours ahead of UTC and Los Angeles 8 behind. Reading the date as local
    // time would be off by 32400 or 28800 seconds, far past the limit of 300.
    for (const char* tz : {"Asia/Tokyo", "America/Los_Angeles", "UTC"}) {
        pf::Calendar::setTimeZone(tz);
        EXPECT_EQ(NtpChecker::evaluate(200, "Date: Thu, 15 Jan 2026 03:00:00 GMT\r\n", now), R::Ok) << tz;
    }
    // The zone is shared by the whole process, so later tests need the old one back.
    pf::Calendar::setTimeZone(zone);
}

// A real HTTP server on 127.0.0.1 whose Date header is the virtual clock
// plus a skew, or left out, or sent under a lower-case name.
class ClockServer {
public:
    enum class Mode { Normal, LowerCase, NoDate, Rfc850, NotFound };
    ClockServer() {
        server_.Get("/", [this](const httplib::Request&, httplib::Response& res) {
            const int64_t t = pf::Clock::instance().wallSeconds() + skew_.load();
            switch (mode_.load()) {
                case Mode::Normal:
                    res.set_header("Date", pf::Calendar::httpDate(t));
                    break;
                case Mode::LowerCase:
                    res.set_header("date", pf::Calendar::httpDate(t));
                    break;
                case Mode::NoDate:
                    break;
                case Mode::Rfc850:
                    res.set_header("Date", "Thursday, 15-Jan-26 03:00:00 GMT");
                    break;
                case Mode::NotFound:
                    res.status = 404;
                    res.set_header("Date", pf::Calendar::httpDate(t));
                    break;
            }
            res.set_content("<html></html>", "text/html");
        });
        // One request per connection: a kept-alive one would hold stop() up.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The socket listens from bind on: early connections wait in its backlog.
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~ClockServer() {
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }
    void set(Mode m, int64_t skew = 0) {
        mode_ = m;
        skew_ = skew;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<Mode> mode_{Mode::Normal};
    std::atomic<int64_t> skew_{0};
};

class NtpCheckerTest : public ServicesTest {
protected:
    std::optional<R> runCheck() {
        std::optional<R> got;
        int calls = 0;
        Singleton<NtpChecker>::getInstance()->check([&](R r) {
            got = r;
            ++calls;
        });
        EXPECT_FALSE(got.has_value());  // never answered inside check
        for (int i = 0; i < 600 && !got; ++i) {
            pf::testing::waitForHttpTransfers();
            step();
        }
        step(3);
        EXPECT_EQ(calls, got ? 1 : 0);
        return got;
    }
};

TEST_F(NtpCheckerTest, AnswersFromARealServer) {
    ClockServer server;
    const std::string base = "https://clock.ardelane.test/";
    ServiceSettings::setClockPageUrl(base);
    auto& client = pf::HttpClient::getInstance();
    client.clearRewrites();
    // The checker keeps its configured https address; only the client sends the request to the
    // local server instead.
    client.addRewrite(base, "http://127.0.0.1:" + std::to_string(server.port()) + "/");
    // This differs from the 5 expected at the end, which proves that the check sets the time-out
    // itself.
    client.setConnectTimeout(30);

    struct Case {
        const char* name;
        ClockServer::Mode mode;
        int64_t skew;
        R want;
    };
    const Case cases[] = {
        {"in step", ClockServer::Mode::Normal, 0, R::Ok},
        {"299 ahead", ClockServer::Mode::Normal, 299, R::Ok},
        {"299 behind", ClockServer::Mode::Normal, -299, R::Ok},
        {"300 ahead", ClockServer::Mode::Normal, 300, R::Mismatch},
        {"300 behind", ClockServer::Mode::Normal, -300, R::Mismatch},
        {"lower-case date", ClockServer::Mode::LowerCase, 0, R::Ok},
        {"no date", ClockServer::Mode::NoDate, 0, R::NoDate},
        {"rfc 850", ClockServer::Mode::Rfc850, 0, R::NoDate},
        {"404", ClockServer::Mode::NotFound, 0, R::Failed},
    };
    for (const Case& c : cases) {
        server.set(c.mode, c.skew);
        // An empty result never equals a wanted value, so a missing answer fails here too.
        EXPECT_EQ(runCheck(), c.want) << c.name;
    }
    // The check leaves its connect time-out on the shared client.
    EXPECT_EQ(client.connectTimeout(), 5);
    client.clearRewrites();
}

TEST_F(NtpCheckerTest, RefusedConnectionFails) {
    int port;
    {
        // The server lives just long enough to obtain a port number. After the block nothing
        // listens there, and the connection is refused.
        ClockServer gone;
        port = gone.port();
    }
    const std::string base = "https://clock.ardelane.test/";
    ServiceSettings::setClockPageUrl(base);
    auto& client = pf::HttpClient::getInstance();
    client.clearRewrites();
    client.addRewrite(base, "http://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_EQ(runCheck(), R::Failed);
    client.clearRewrites();
}

}  // namespace
