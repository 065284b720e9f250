// The runner's loopback server: files by path, the clock page with its Date header, and
// paths that must not leave the served folder.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>

#include "net/HttpClient.h"
#include "support/PlatformFixture.h"
#include "testing/LoopbackServer.h"
#include "time/Calendar.h"

using pf::testing::DateHeader;
using pf::testing::LoopbackServer;

// Runs a real LoopbackServer over a temporary folder and asks it for files, the clock page and
// paths that point out of the folder. SetUp lays out the files and links, starts the server and
// only then makes the client, which needs the server's port; TearDown drops the client, the server
// and the folder in that order. The last test sends its requests through pf::HttpClient instead
// and steps the platform until the callback delivers the answer.
class LoopbackServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::makeTempDir("ardelane-loopback");
        std::filesystem::create_directories(dir_ + "/served/vivane");
        std::ofstream(dir_ + "/served/vivane/config_data.json") << R"({"data":[]})";
        std::ofstream(dir_ + "/secret.txt") << "outside";
        std::filesystem::create_directories(dir_ + "/elsewhere");
        std::ofstream(dir_ + "/elsewhere/other.json") << "outside";
        // Links: two that leave the folder, one that stays inside.
        std::filesystem::create_symlink(dir_ + "/secret.txt", dir_ + "/served/vivane/leak.json");
        std::filesystem::create_directory_symlink(dir_ + "/elsewhere", dir_ + "/served/away");
        // A relative target is resolved from the link's own folder, so this one leads to
        // served/vivane/config_data.json.
        std::filesystem::create_symlink("config_data.json", dir_ + "/served/vivane/alias.json");
        // The served root is one level below dir_, so secret.txt and elsewhere/other.json really
        // exist where a path climbing out would look.
        server_ = std::make_unique<LoopbackServer>(dir_ + "/served");
        ASSERT_TRUE(server_->start()) << server_->error();
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    }
    void TearDown() override {
        client_.reset();
        server_.reset();
        testsupport::removeTree(dir_);
    }
    std::string dir_;
    std::unique_ptr<LoopbackServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(LoopbackServerTest, ServesFilesAndTheClockStampedWithTheGivenTime) {
    EXPECT_GT(server_->port(), 0);
    EXPECT_EQ(server_->baseUrl(), "http://127.0.0.1:" + std::to_string(server_->port()) + "/");
    server_->setNow(1768446000);
    // The query is no part of the file's name: the file is found, and requests() records the path
    // without the query or the leading slash.
    auto res = client_->Get("/vivane/config_data.json?nocache=1768446000");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, R"({"data":[]})");
    EXPECT_EQ(res->get_header_value("Date"), "Thu, 15 Jan 2026 03:00:00 GMT");
    EXPECT_EQ(server_->requests().back(), "vivane/config_data.json");

    struct Case {
        DateHeader mode;
        int64_t skew;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {{DateHeader::Normal, 400, "Thu, 15 Jan 2026 03:06:40 GMT", ""},
                          {DateHeader::Missing, 0, "", ""},
                          {DateHeader::LowerCase, 0, "", "Thu, 15 Jan 2026 03:00:00 GMT"}};
    for (const auto& c : cases) {
        server_->setDateHeader(c.mode);
        // The skew is added to the time set above: 03:00:00 plus 400 s gives 03:06:40. The later
        // cases put it back to 0, since they share one server.
        server_->setSkew(c.skew);
        auto clock = client_->Get("/clock");
        ASSERT_TRUE(clock);
        EXPECT_EQ(clock->status, 200);
        bool hasUpper = false, hasLower = false;
        // httplib looks header names up without regard to case, so the loop compares the names
        // itself to tell Date from date.
        for (const auto& [name, value] : clock->headers) {
            if (name == "Date") hasUpper = value == c.upper;
            if (name == "date") hasLower = value == c.lower;
        }
        // An empty text in the case means that no match is expected under that spelling.
        EXPECT_EQ(hasUpper, *c.upper != '\0') << static_cast<int>(c.mode);
        EXPECT_EQ(hasLower, *c.lower != '\0') << static_cast<int>(c.mode);
    }
}

TEST_F(LoopbackServerTest, PathsOutsideTheFolderAreNotFound) {
    for (const char* path :
         {"/../secret.txt", "/vivane/../../secret.txt", "/%2e%2e/secret.txt", "/vivane/missing.json", "/vivane/",
          "/.hidden", "/vivane//config_data.json", "/vivane/leak.json", "/away/other.json"}) {
        auto res = client_->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
        // Both files outside the folder hold this word, so a 404 that still carried their text
        // would fail here.
        EXPECT_EQ(res->body.find("outside"), std::string::npos) << path;
    }
    // A link whose target stays inside the folder is served, so links are not refused as such.
    auto alias = client_->Get("/vivane/alias.json");
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->status, 200);
    EXPECT_EQ(alias->body, R"({"data":[]})");
}

// The game's own HTTP client reaches the server the runner points the base addresses at.
class LoopbackThroughTheGameClient : public testsupport::PlatformFixture {};

TEST_F(LoopbackThroughTheGameClient, AMasterDataFileAndTheClockPage) {
    LoopbackServer server(std::string(ARDELANE_RESOURCE_DIR) + "/server");
    ASSERT_TRUE(server.start());
    server.setNow(1768446000);
    struct Got {
        long code = 0;
        std::string headers, body;
    };
    auto fetch = [&](const std::string& url) {
        Got got;
        bool done = false;
        pf::HttpRequest* req = pf::HttpRequest::create();
        req->setUrl(url);
        req->setCallback([&](pf::HttpClient*, pf::HttpResponse* res) {
            got.code = res->code();
            got.headers = res->headerBytes();
            got.body = res->body();
            done = true;
        });
        pf::HttpClient::getInstance().send(req);
        // The answer arrives while the platform steps; the bound of 600 turns a lost answer into a
        // failure instead of an endless loop.
        for (int i = 0; i < 600 && !done; ++i) step();
        // ASSERT_TRUE cannot be used here: it returns without a value, and this lambda returns a
        // Got.
        EXPECT_TRUE(done) << url;
        return got;
    };
    Got table = fetch(server.baseUrl() + "vivane/config_data.json?nocache=1768446000");
    EXPECT_EQ(table.code, 200);
    EXPECT_NE(table.body.find("\"data\""), std::string::npos);
    Got clock = fetch(server.clockUrl());
    EXPECT_EQ(clock.code, 200);
    EXPECT_NE(clock.headers.find("Date: Thu, 15 Jan 2026 03:00:00 GMT"), std::string::npos) << clock.headers;
}
