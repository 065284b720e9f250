// The downloaded tables of this area through a real loopback server: a good table is
// stored byte for byte; one whose rows lack what the manager needs is refused and the
// last good cache stays.

#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Manager/GachaTableDataManager.h"
#include "Manager/LoginBonusTableDataManager.h"
#include "Manager/MissionTableDataManager.h"
#include "Manager/RouletteTableDataManager.h"
#include "Manager/SerialTableDataManager.h"
#include "Manager/StoryDataManager.h"
#include "TablesFixture.h"
#include "net/HttpClient.h"
#include "testing/Hooks.h"

namespace {

// Serves scripted bodies by path on 127.0.0.1; one request per connection, so that
// stopping never waits out a keep-alive.
class TableServer {
public:
    // The handler runs on the server's threads while the test changes the bodies on its own, so
    // both sides take mutex_. A path that was never set answers 404.
    TableServer() {
        server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            const auto it = bodies_.find(req.path);
            if (it == bodies_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/json");
        });
        server_.set_keep_alive_max_count(1);
        // Binding happens before the thread starts, so port_ is known and baseUrl() is valid as
        // soon as the constructor returns. A free port chosen by the system avoids clashes between
        // parallel runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits until the server accepts requests, so that neither a first load nor an early
        // stop() can come before the listening has begun.
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    ~TableServer() {
        // stop() makes listen_after_bind() return, which lets the join finish. The join is
        // required: destroying a thread that is still joinable ends the program.
        server_.stop();
        thread_.join();
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    void set(const std::string& path, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        bodies_[path] = body;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, std::string> bodies_;
    int port_ = 0;
};

class DownloadedTablesTest : public tables_fixture::TablesFixture {
protected:
    void SetUp() override {
        TablesFixture::SetUp();
        server_ = std::make_unique<TableServer>();
        // The base URL is a global setting, so the old value is kept here and put back in
        // TearDown.
        savedBase_ = BaseLoadDataManager::baseUrl();
        BaseLoadDataManager::setBaseUrl(server_->baseUrl());
    }
    // The order matters: open transfers finish while the server still exists, their callbacks are
    // delivered, and only then do the URL, the server and the base fixture go.
    void TearDown() override {
        pf::testing::waitForHttpTransfers();
        pf::HttpClient::getInstance().deliverCompleted();
        BaseLoadDataManager::setBaseUrl(savedBase_);
        server_.reset();
        TablesFixture::TearDown();
    }

    void serve(const std::string& serverFile, const std::string& text) { server_->set("/vivane/" + serverFile, text); }

    // Runs one load; "success", "failure" or "none".
    static std::string run(
        const std::function<void(const std::function<void()>&, const std::function<void()>&)>& load) {
        // Drives a load to its end by alternating between waiting for transfers and stepping, for
        // at most 600 rounds. A load that never answers thus fails the check below instead of
        // hanging.
        int ok = 0;
        int failed = 0;
        load([&] { ++ok; }, [&] { ++failed; });
        for (int i = 0; i < 600 && ok + failed == 0; ++i) {
            pf::testing::waitForHttpTransfers();
            step();
        }
        // A few more steps after the first answer give a wrong second callback the chance to
        // arrive, so that the sum of 1 really means exactly one answer.
        step(3);
        EXPECT_EQ(ok + failed, 1);
        return ok ? "success" : failed ? "failure" : "none";
    }

    std::string savedBase_;
    std::unique_ptr<TableServer> server_;
};

TEST_F(DownloadedTablesTest, GoodTablesAreStoredAndIncompleteRowsRefused) {
    using Load = std::function<void(const std::function<void()>&, const std::function<void()>&)>;
    // Each case pairs a file on the server with the cache file it ends up in, the manager that
    // loads it, and one row that manager must refuse.
    struct Case {
        const char* serverFile;
        std::string cachePath;
        Load load;
        const char* badRow;
    };
    const std::string w = pf::Files::instance().writablePath();
    // The bad rows are well-formed JSON and fail on content alone: the gacha row has no rare_rate,
    // for instance, and the story row has no text. The story entry has to stay last, since the end
    // of the test picks it with back().
    const std::vector<Case> cases = {
        {"gacha_table_data.json", w + "dtg", [](auto& s, auto& f) { GachaTableDataManager::getInstance()->load(s, f); },
         R"({"type":5,"normal_rate":1})"},
        {"mission_table_data.json", w + "dtm",
         [](auto& s, auto& f) { MissionTableDataManager::getInstance()->load(s, f); },
         R"({"key":"enemy_3","icon_id":1,"title":"t","value":"500","god_level_from":1,"god_level_to":9})"},
        {"login_bonus_table_data.json", w + "dtbl",
         [](auto& s, auto& f) { LoginBonusTableDataManager::getInstance()->load(s, f); },
         R"({"day":1,"icon":1,"value":500})"},
        {"roulette_table_data.json", w + "dtr",
         [](auto& s, auto& f) { RouletteTableDataManager::getInstance()->load(s, f); },
         R"({"icon_id":1,"roulette_level":1,"value":100,"rate":"30","next_level":0})"},
        {"serial_table_data.json", w + "dtsc",
         [](auto& s, auto& f) { SerialTableDataManager::getInstance()->load(s, f); },
         R"({"code":7,"message":"m","item_id_0":1,"value_0":1,"item_id_1":0,"value_1":0})"},
        {"story/story_3.json", w + "s3", [](auto& s, auto& f) { StoryDataManager::getInstance()->load(3, s, f); },
         R"({"name":"神様","chara_id":2})"},
    };
    pf::Files& files = pf::Files::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverFile);
        std::string good = files.readText(files.resourceRoot() + "/server/vivane/" + c.serverFile);
        // A table without a copy in the server folder leaves the text empty; the shipped story
        // file s3 then serves as the good body.
        if (good.empty()) {
            good = files.readText(files.resolve("s3"));
        }
        ASSERT_FALSE(good.empty());
        serve(c.serverFile, good);
        EXPECT_EQ(run(c.load), "success");
        // Comparing the raw text shows that the download is stored as received and not written out
        // again from parsed values.
        EXPECT_EQ(files.readText(c.cachePath), good);

        serve(c.serverFile, std::string("{\"data\":[") + c.badRow + "]}");
        EXPECT_EQ(run(c.load), "failure");
        // The refused table must leave the file from the first load untouched, so the check is
        // against the good text and not merely for a file that exists.
        EXPECT_EQ(files.readText(c.cachePath), good);
    }
    // The downloaded story is preferred over the shipped one.
    serve("story/story_3.json", R"({"data":[{"text":"新しい"}]})");
    ASSERT_EQ(run(cases.back().load), "success");
    // A single line with the new text can only come from the download just stored, which also
    // shows that a row with nothing but text is enough for a story.
    const std::vector<StoryData> lines = StoryDataManager::getInstance()->getStories(3);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "新しい");
}

}  // namespace
