/*
 * Runs HttpClient against a FakeTransport, so answers, failures and time-outs are scripted. Each
 * test registers outcomes by path, sends with get() and calls step(), during which the callbacks
 * append one line per answer to order. The tests then compare those lines and the step in which
 * they appeared.
 */
#include <gtest/gtest.h>

#include "base/Trace.h"
#include "net/HttpClient.h"
#include "support/PlatformFixture.h"
#include "testing/FakeTransport.h"
#include "testing/Hooks.h"

using namespace pf;

namespace {

class FakeHttpTest : public testsupport::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        pf::testing::setHttpTransport(fake);
        // The test URLs name the host "h", which is not loopback.
        HttpClient::getInstance().setLoopbackOnly(false);
    }
    std::shared_ptr<pf::testing::FakeTransport> fake = std::make_shared<pf::testing::FakeTransport>();
    std::vector<std::string> order;

    void get(const std::string& url) {
        HttpRequest* req = HttpRequest::create();
        req->setUrl(url);
        req->setTag(url);
        req->setCallback([this](HttpClient*, HttpResponse* r) {
            order.push_back(r->request()->tag() + " " + std::to_string(r->code()) + " " + r->body());
        });
        HttpClient::getInstance().send(req);
    }
};

TEST_F(FakeHttpTest, CannedAnswersInSendOrderAndTimeOutsInVirtualTime) {
    fake->respond("/a", {200, "Date: x\r\n", "A"});
    fake->fail("/b");
    fake->timeout("/c");
    fake->respond("/d", {500, "", "D"});
    HttpClient::getInstance().setReadTimeout(5);
    get("https://h/a");
    get("https://h/b");
    get("https://h/c");
    get("https://h/d");
    get("https://h/unknown");
    step();
    // The time-out holds back what was sent after it: answers keep send order.
    EXPECT_EQ(order, (std::vector<std::string>{"https://h/a 200 A", "https://h/b -1 "}));
    // One step is done, so 298 more make 299. The time-out of 5 s is 300 steps at 60 a second: the
    // next step() releases it together with the two answers queued behind it.
    step(5 * 60 - 2);
    EXPECT_EQ(order.size(), 2u);
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"https://h/a 200 A", "https://h/b -1 ", "https://h/c -1 ",
                                               "https://h/d 500 D", "https://h/unknown -1 "}));
    EXPECT_EQ(fake->requested().size(), 5u);
    EXPECT_TRUE(HttpClient::getInstance().idle());
}

TEST_F(FakeHttpTest, CredentialsInUrlsStayOutOfTheTrace) {
    fake->respond("/t", {200, "", "ok"});
    get("https://player:hunter2@h/t?x=1");
    step();
    ASSERT_EQ(order.size(), 1u);
    for (const auto& r : Trace::instance().records()) EXPECT_EQ(r.text.find("hunter2"), std::string::npos) << r.channel;
    EXPECT_TRUE(Trace::instance().has("http.request", "https://***@h/t?x=1"));
}

}  // namespace
