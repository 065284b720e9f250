/*
 * Drives HttpClient over real sockets against LoopbackHttp and checks when, on which thread and
 * with what result the callbacks run. get() ties a request to a Got record, the transfer runs
 * apart from the test, and step() delivers the answer on the main thread. A test therefore sends,
 * steps and only then reads the record. The later tests cover time-outs, body limits, request
 * lifetime, rewrites with cookies, and sending from within a callback.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "LoopbackHttp.h"
#include "base/Trace.h"
#include "net/HttpClient.h"
#include "sched/MainThread.h"
#include "support/PlatformFixture.h"
#include "testing/Hooks.h"
#include "time/Clock.h"

using namespace pf;

namespace {

// What a callback saw. calls counts up from 0, so a missing answer differs from a doubled one. The
// callback keeps a bare pointer to the record, which must therefore outlive the request.
struct Got {
    int calls = 0;
    bool onMain = false;
    uint64_t frame = 0;
    bool succeeded = false;
    long code = 0;
    std::string body, headers, date, error;
};

class HttpTest : public testsupport::PlatformFixture {
protected:
    HttpClient& client = HttpClient::getInstance();
    pfnet::LoopbackHttp server;

    void get(const std::string& url, Got* got, uint64_t maxBodyBytes = 0) {
        HttpRequest* req = HttpRequest::create();
        req->setUrl(url);
        req->setMaxBodyBytes(maxBodyBytes);
        req->setCallback([got](HttpClient*, HttpResponse* r) {
            ++got->calls;
            got->onMain = MainThread::isMainThread();
            got->frame = Clock::instance().frame();
            got->succeeded = r->succeeded();
            got->code = r->code();
            got->body = r->body();
            got->headers = r->headerBytes();
            // Asked for in lower case although the server sends "Date", so the lookup has to
            // ignore case.
            got->date = r->header("date");
            got->error = r->error();
        });
        client.send(req);
    }
};

TEST_F(HttpTest, ResponsesArriveOnceOnTheMainThreadInTheNextStep) {
    struct Case {
        const char* path;
        long code;
        const char* body;
    };
    // /redirect expects the 302 itself with an empty body; a client that followed it would report
    // 200 and "hello body".
    const Case cases[] = {{"/ok", 200, "hello body"},
                          {"/missing", 404, "not here"},
                          {"/error", 500, "<html>error page</html>"},
                          {"/redirect", 302, ""}};
    // Sized up front because the callbacks hold pointers to the elements, which a growing vector
    // would move.
    std::vector<Got> got(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) get(server.url(cases[i].path), &got[i]);
    // The transfers are over after this call, so the zero counts below show that finished answers
    // still wait for step().
    pf::testing::waitForHttpTransfers();
    for (auto& g : got) EXPECT_EQ(g.calls, 0) << "never inside send or between steps";
    step();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(got[i].calls, 1);
        EXPECT_TRUE(got[i].onMain);
        EXPECT_EQ(got[i].frame, 1u);
        EXPECT_TRUE(got[i].succeeded) << "a complete response succeeds whatever its status";
        EXPECT_EQ(got[i].code, cases[i].code);
        EXPECT_EQ(got[i].body, cases[i].body);
        // rfind at position 0 is a prefix test: the header bytes must begin with the status line,
        // for example "HTTP/1.1 404".
        EXPECT_EQ(got[i].headers.rfind("HTTP/1.1 " + std::to_string(cases[i].code), 0), 0u) << got[i].headers;
    }
    EXPECT_EQ(got[0].date, "Thu, 15 Jan 2026 03:00:00 GMT");
    step(3);
    for (auto& g : got) EXPECT_EQ(g.calls, 1);
    EXPECT_TRUE(client.idle());
}

TEST_F(HttpTest, FailuresGiveMinusOneAndNoBody) {
    client.setReadTimeout(1);
    const std::string urls[] = {
        server.url("/slow"),                                               // time-out
        "http://127.0.0.1:" + std::to_string(pfnet::closedPort()) + "/x",  // refused
        server.url("/cut"),                                                // body cut short
        "https://game.example.invalid/table.json",                         // not loopback, no rewrite
        "ftp://127.0.0.1/file",                                            // not HTTP
    };
    std::vector<Got> got(std::size(urls));
    // The single step() below must bring all five answers, so it has to wait for the transfers.
    // The measured time thus includes the 1 s time-out of /slow, which would otherwise take 10 s.
    auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < std::size(urls); ++i) get(urls[i], &got[i]);
    step();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5))
        << "the time-out was applied, not the 10 s wait";
    for (size_t i = 0; i < std::size(urls); ++i) {
        SCOPED_TRACE(urls[i]);
        EXPECT_EQ(got[i].calls, 1);
        EXPECT_FALSE(got[i].succeeded);
        EXPECT_EQ(got[i].code, -1);
        // /cut did deliver the 7 bytes of "partial"; a failed transfer must not pass them on.
        EXPECT_EQ(got[i].body, "");
    }
    EXPECT_EQ(client.readTimeout(), 1) << "the setting outlives the request";
}

TEST_F(HttpTest, TimeOutsAreCapturedAtSendAndStayUntilChanged) {
    EXPECT_EQ(client.connectTimeout(), 30);
    EXPECT_EQ(client.readTimeout(), 60);
    client.setReadTimeout(1);
    Got slow;
    get(server.url("/slow"), &slow);
    // If the client looked at the setting during the transfer, /slow would have 60 s, answer
    // "late" after 10 s and succeed.
    client.setReadTimeout(60);  // too late for the request already sent
    step();
    EXPECT_EQ(slow.calls, 1);
    EXPECT_FALSE(slow.succeeded);
    EXPECT_EQ(client.readTimeout(), 60);
}

// A body over its limit ends the transfer where the limit is passed, whether its length
// was announced or not; up to the limit it arrives whole.
TEST_F(HttpTest, BodiesOverTheirLimitStopTheTransfer) {
    // The body of /ok is 10 bytes long, so a limit of 10 lets it through and 9 does not: the limit
    // itself is still allowed.
    Got exact, over;
    get(server.url("/ok"), &exact, 10);  // "hello body"
    get(server.url("/ok"), &over, 9);
    step();
    EXPECT_TRUE(exact.succeeded);
    EXPECT_EQ(exact.body, "hello body");
    EXPECT_FALSE(over.succeeded);
    EXPECT_EQ(over.body, "");
    EXPECT_EQ(over.error, "body above the limit of 9 bytes");

    const uint64_t limit = 256 * 1024;
    // The announced length of /big is enough to see that it is too long, while /big-chunked has to
    // be counted as it arrives.
    for (const char* path : {"/big", "/big-chunked"}) {
        SCOPED_TRACE(path);
        // bigSent() still holds the bytes of the previous path, so only the difference belongs to
        // this request.
        const size_t before = server.bigSent();
        Got big;
        get(server.url(path), &big, limit);
        step();
        EXPECT_EQ(big.calls, 1);
        EXPECT_FALSE(big.succeeded);
        EXPECT_EQ(big.code, -1);
        EXPECT_EQ(big.body, "");
        EXPECT_EQ(big.error, "body above the limit of 262144 bytes");
        // Socket buffers take some megabytes at most; the rest of the 64 MiB is never sent.
        EXPECT_LT(server.bigSent() - before, pfnet::LoopbackHttp::kBigBytes / 4);
    }
}

TEST_F(HttpTest, RequestDroppedByItsSenderStillCompletes) {
    Got got;
    get(server.url("/ok"), &got);
    // From here the client's own reference has to keep the request alive until its callback has
    // run.
    ReleasePool::drain();  // the sender's reference is gone
    step();
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.code, 200);
}

TEST_F(HttpTest, RewritesPointGameUrlsAtLoopbackAndCookiesCarryOver) {
    client.addRewrite("https://tables.example.com/", server.url("/"));
    client.enableCookies();
    Got set, echo;
    get("https://tables.example.com/set-cookie", &set);
    // The first answer brings the cookie, so it must be in before the second request is sent.
    step();
    get("https://tables.example.com/echo-cookie", &echo);
    step();
    EXPECT_EQ(set.code, 200);
    EXPECT_EQ(echo.body, "session=abc123");
    auto sent = Trace::instance().channel("http.request");
    ASSERT_EQ(sent.size(), 2u);
    // The trace keeps the URL the caller asked for, not the loopback address it was rewritten to.
    EXPECT_EQ(sent[0].text, "https://tables.example.com/set-cookie");
}

TEST_F(HttpTest, CallbackMaySendAgainAndThatAnswerWaitsForTheNextStep) {
    Got second;
    HttpRequest* req = HttpRequest::create();
    req->setUrl(server.url("/ok"));
    int firstCalls = 0;
    // Both callbacks refer to locals of the test body, which must stay in scope until the second
    // step has delivered the inner answer.
    req->setCallback([&](HttpClient* c, HttpResponse*) {
        ++firstCalls;
        HttpRequest* again = HttpRequest::create();
        again->setUrl(server.url("/missing"));
        again->setCallback([&](HttpClient*, HttpResponse* r) {
            ++second.calls;
            second.code = r->code();
        });
        c->send(again);
    });
    client.send(req);
    step();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(second.calls, 0);
    step();
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.code, 404);
}

}  // namespace
