// The runner's "server stops answering": stalled requests end at the time-out they were sent
// with, on the virtual clock; everything else still reaches the real transport.
#include <gtest/gtest.h>

#include <memory>

#include "net/HttpClient.h"
#include "support/PlatformFixture.h"
#include "testing/FakeTransport.h"
#include "testing/Hooks.h"
#include "testing/StallingTransport.h"
#include "time/Clock.h"

using pf::testing::StallingTransport;

namespace {

class StallingTransportTest : public testsupport::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        inner_ = std::make_shared<pf::testing::FakeTransport>();
        inner_->respond("/", {200, "", "answered"});
        stalling_ = std::make_shared<StallingTransport>(inner_);
        pf::testing::setHttpTransport(stalling_);
    }
    struct Got {
        bool done = false;
        bool ok = false;
        std::string error;
        double at = -1;  // uptime of the delivery
    };
    std::shared_ptr<Got> send(const std::string& url) {
        auto got = std::make_shared<Got>();
        pf::HttpRequest* req = pf::HttpRequest::create();
        req->setUrl(url);
        req->setCallback([got](pf::HttpClient*, pf::HttpResponse* res) {
            got->done = true;
            got->ok = res->succeeded();
            got->error = res->error();
            got->at = pf::Clock::instance().uptime();
        });
        pf::HttpClient::getInstance().send(req);
        return got;
    }
    std::shared_ptr<pf::testing::FakeTransport> inner_;
    std::shared_ptr<StallingTransport> stalling_;
};

}  // namespace

TEST_F(StallingTransportTest, AStalledServerAnswersNothingUntilTheTimeOutInVirtualTime) {
    pf::HttpClient::getInstance().setReadTimeout(5);
    stalling_->stall("http://127.0.0.1:4000/");
    auto hung = send("http://127.0.0.1:4000/clock");
    auto other = send("http://127.0.0.1:5000/clock");  // another server still answers
    const double sent = pf::Clock::instance().uptime();
    step(60 * 4);
    EXPECT_FALSE(hung->done);
    EXPECT_FALSE(other->done);  // delivered in send order, behind the hung request
    step(60 * 1 + 2);
    ASSERT_TRUE(hung->done);
    EXPECT_FALSE(hung->ok);
    EXPECT_GE(hung->at, sent + 5);
    EXPECT_LT(hung->at, sent + 5.1);
    EXPECT_NE(hung->error.find("timed out after 5000 milliseconds"), std::string::npos) << hung->error;
    ASSERT_TRUE(other->done);
    EXPECT_TRUE(other->ok);
    // Only the answered request reached the transport below.
    ASSERT_EQ(inner_->requested().size(), 1u);
    EXPECT_EQ(inner_->requested()[0], "http://127.0.0.1:5000/clock");

    // Answering again: the next request to the same server comes back in the next frame.
    stalling_->resume();
    auto again = send("http://127.0.0.1:4000/clock");
    step(2);
    ASSERT_TRUE(again->done);
    EXPECT_TRUE(again->ok);
}

// The worker may run a request long after it was sent: what counts is whether it was sent
// before or after the stall, so the same scenario has the same outcome on every run.
TEST_F(StallingTransportTest, AStallAppliesToTheRequestsSentAfterIt) {
    pf::HttpClient::getInstance().setReadTimeout(5);
    const std::string server = "http://127.0.0.1:4000/";
    // Called as the worker would call it, in any order after the sends.
    auto job = [](const std::string& url, uint64_t sequence) {
        pf::HttpJob j;
        j.url = url;
        j.readTimeout = 5;
        j.sequence = sequence;
        return j;
    };
    const uint64_t before = pf::HttpClient::getInstance().sentCount();
    stalling_->stall(server);
    stalling_->resume();
    stalling_->stall(server);
    struct Case {
        uint64_t sequence;
        bool answered;
    };
    // Sent before the first stall: answered, even when performed now.
    // After the last stall: no answer. (The resume in between was never in force for a send.)
    const Case cases[] = {{before, true}, {before + 1, false}, {before + 7, false}};
    for (const Case& c : cases) {
        pf::HttpResult r = stalling_->perform(job(server + "clock", c.sequence), 0);
        EXPECT_EQ(r.complete, c.answered) << c.sequence;
    }
    auto sentWhileStalled = send(server + "a");
    stalling_->resume();
    auto sentAfterResume = send(server + "b");
    step(60 * 5 + 2);
    ASSERT_TRUE(sentWhileStalled->done);
    EXPECT_FALSE(sentWhileStalled->ok);  // stalled when sent, though the worker ran it after the resume
    ASSERT_TRUE(sentAfterResume->done);
    EXPECT_TRUE(sentAfterResume->ok);
}
