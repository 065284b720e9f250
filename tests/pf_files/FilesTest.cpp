/*
 * Checks the file service against real files in the fixture's home folder: looking names up,
 * reading, replacing files whole, keeping folder changes inside the writable area, and telling
 * when a file changed. Most tests set up or verify the disk with plain streams and POSIX calls, so
 * the service is not its own witness. Faults are armed through the test hooks just before the call
 * they should hit. The change-token tests run on the same fixture with kernel notices switched on
 * and then off.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "base/Home.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "files/Files.h"
#include "support/PlatformFixture.h"
#include "testing/Hooks.h"

using namespace pf;

namespace {

class FilesTest : public testsupport::PlatformFixture {
protected:
    Files& files = Files::instance();
    // Writes past the service, which makes it the tool for changes that the service has to notice
    // by itself.
    static void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

// The game reaches the service's state and fault hooks only through the test library.
template <class T>
concept OpenFaultHooks = requires(T& f) {
    f.failNextWrite();
};
template <class T>
concept OpenState = requires(T& f) {
    f.paths_;
};
template <class T>
concept OpenConstructor = requires {
    T();
};
// Access is checked while the template argument is substituted, so a private member makes a
// concept false instead of breaking the build. Making one of these public turns the assertion into
// a compile error.
static_assert(!OpenFaultHooks<Files> && !OpenState<Files> && !OpenConstructor<Files>,
              "Files keeps its state and fault hooks private");

TEST_F(FilesTest, SearchPathsResolveToTheFirstFolderHoldingAName) {
    std::string root = home() + "/res";
    ASSERT_EQ(::mkdir(root.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((root + "/a").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((root + "/b").c_str(), 0755), 0);
    put(root + "/a/both.txt", "from a");
    put(root + "/b/both.txt", "from b");
    put(root + "/b/only_b.txt", "b");
    put(root + "/top.txt", "root");
    files.setResourceRoot(root);
    files.addSearchPath("a");
    files.addSearchPath(root + "/b/");
    // The root comes first, a relative folder is joined to it, and a trailing slash is dropped.
    EXPECT_EQ(files.searchPaths(), (std::vector<std::string>{root, root + "/a", root + "/b"}));
    // The root has no both.txt, so the search moves on to a, which was added before b.
    EXPECT_EQ(files.resolve("both.txt"), root + "/a/both.txt");
    EXPECT_EQ(files.readText("both.txt"), "from a");
    EXPECT_EQ(files.readText("only_b.txt"), "b");
    EXPECT_EQ(files.readText("top.txt"), "root");
    EXPECT_EQ(files.resolve("nowhere.txt"), "");
    // An absolute name skips the search, so b's copy is found although a's would win by name.
    EXPECT_EQ(files.resolve(root + "/b/both.txt"), root + "/b/both.txt");
    EXPECT_TRUE(files.isDirectory("a"));
    EXPECT_FALSE(files.isDirectory("top.txt"));
    // Nothing is cached: a file appearing later is found.
    put(root + "/a/late.txt", "late");
    EXPECT_TRUE(files.exists("late.txt"));
    files.clearSearchPaths();
    EXPECT_FALSE(files.exists("only_b.txt"));
}

// A picture's lookup takes its stamp from the look that found it: path and stamp must be
// what the two separate asks give, wherever the name is found, and follow later changes.
TEST_F(FilesTest, ResolveWithStampAgreesWithResolveThenStamp) {
    std::string root = home() + "/res";
    ASSERT_EQ(::mkdir(root.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((root + "/a").c_str(), 0755), 0);
    put(root + "/top.txt", "t");
    put(root + "/a/deep.txt", "deeper");
    put(root + "/a/top.txt", "shadowed by the root's");
    files.setResourceRoot(root);
    files.addSearchPath("a");
    // Written through the service, unlike the other files, so that its stamp carries a write count
    // above zero.
    ASSERT_TRUE(files.writeText(root + "/a/written.txt", "through the service"));
    struct Case {
        std::string name, expectPath;
    } cases[] = {
        {"top.txt", root + "/top.txt"},
        {"deep.txt", root + "/a/deep.txt"},
        {"written.txt", root + "/a/written.txt"},
        {root + "/a/top.txt", root + "/a/top.txt"},
        {"missing.txt", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileStamp stamp;
        stamp.size = 99;  // must be overwritten, also for a miss
        EXPECT_EQ(files.resolve(c.name, &stamp), c.expectPath);
        EXPECT_EQ(stamp.exists, !c.expectPath.empty());
        if (c.expectPath.empty()) {
            // A miss must equal a default stamp in every field, not merely say that the file is
            // absent.
            EXPECT_EQ(stamp, FileStamp{});
        } else {
            EXPECT_EQ(stamp, files.stamp(c.expectPath));
            EXPECT_EQ(stamp.size, slurp(c.expectPath).size());
        }
    }
    FileStamp written;
    files.resolve("written.txt", &written);
    EXPECT_GT(written.writes, 0u);
    // Changed behind the service's back, then removed: each ask sees the file as it is.
    put(root + "/a/deep.txt", "d");
    FileStamp changed;
    EXPECT_EQ(files.resolve("deep.txt", &changed), root + "/a/deep.txt");
    // The file shrank from the 6 bytes of "deeper" to 1, so a remembered stamp would show.
    EXPECT_EQ(changed.size, 1u);
    ASSERT_EQ(::unlink((root + "/a/deep.txt").c_str()), 0);
    EXPECT_EQ(files.resolve("deep.txt", &changed), "");
    EXPECT_FALSE(changed.exists);
}

TEST_F(FilesTest, ReadTellsMissingFromUnreadable) {
    // Filled beforehand to show that a failed read empties the output instead of leaving old text
    // in it.
    std::string out = "stale";
    EXPECT_EQ(files.readFile(home() + "/none", out), ReadStatus::Missing);
    EXPECT_EQ(out, "");
    EXPECT_EQ(files.readText(home() + "/none"), "");
    EXPECT_EQ(files.readFile(home(), out), ReadStatus::Unreadable);  // a folder
    // The superuser can read a file whatever its mode, so this case would not fail there.
    if (::geteuid() != 0) {
        std::string locked = home() + "/locked";
        put(locked, "secret");
        ::chmod(locked.c_str(), 0);
        EXPECT_EQ(files.readFile(locked, out), ReadStatus::Unreadable);
    }
    // The length is given because the text holds a zero byte; built from the bare literal, the
    // string would end after "a".
    std::string binary("a\0b\xff", 4);
    ASSERT_TRUE(files.writeText(home() + "/bin", binary));
    EXPECT_EQ(files.readFile(home() + "/bin", out), ReadStatus::Ok);
    EXPECT_EQ(out, binary);
}

TEST_F(FilesTest, WritablePathIsUnderHomeAndEndsWithSlash) {
    EXPECT_EQ(files.writablePath(), home() + "/files/");
    ASSERT_TRUE(files.writeText("relative.txt", "x"));  // relative names land in the writable area
    EXPECT_EQ(slurp(files.writablePath() + "relative.txt"), "x");
}

// Asking the path touches nothing; the first write into the area makes its folder.
TEST_F(FilesTest, AskingTheWritablePathMakesNoFolderTheFirstWriteDoes) {
    const std::string other = home() + "/second-home";
    ASSERT_EQ(::mkdir(other.c_str(), 0700), 0);
    pf::setHomeDirectory(other);
    struct stat st {};
    EXPECT_EQ(files.writablePath(), other + "/files/");
    // A non-zero result means that asking for the path left no folder behind.
    EXPECT_NE(::stat(files.writablePath().c_str(), &st), 0);
    EXPECT_TRUE(files.writeText("first.txt", "x"));
    EXPECT_EQ(slurp(other + "/files/first.txt"), "x");
    EXPECT_FALSE(files.writeText(other + "/files/no/such/folder.txt", "x")) << "only the area itself is made";
    // The fixture's home is put back so that whatever follows does not work in the second one.
    pf::setHomeDirectory(home());
}

// A relative home is fixed against the working folder when it is set, so a write of a relative
// name never nests the home inside itself.
TEST_F(FilesTest, ARelativeHomeIsTakenFromTheWorkingFolderOnce) {
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    // Makes the fixture's home the working folder, so "rel-home/" has a known absolute form when
    // it is set.
    ASSERT_EQ(::chdir(home().c_str()), 0);
    pf::setHomeDirectory("rel-home/");
    EXPECT_EQ(pf::homeDirectory(), home() + "/rel-home");
    EXPECT_EQ(files.writablePath(), home() + "/rel-home/files/");
    EXPECT_TRUE(files.writeText("deck.txt", "x"));
    EXPECT_EQ(slurp(home() + "/rel-home/files/deck.txt"), "x");
    // The working folder belongs to the whole process, so it is restored before other tests run.
    ASSERT_EQ(::chdir(cwd), 0);
    pf::setHomeDirectory(home());
}

TEST_F(FilesTest, FailedWritesKeepTheOldFile) {
    const std::string path = files.writablePath() + "deck.txt";
    ASSERT_TRUE(files.writeText(path, "good"));
    FileStamp before = files.stamp(path);
    EXPECT_TRUE(before.exists);
    EXPECT_EQ(before.size, 4u);
    EXPECT_EQ(before.writes, 1u);
    // Each entry arms a single fault: a failed write, a failed rename or a write cut short. All
    // three must look alike to the caller: false, a warning, the old text intact and no temporary
    // left beside it.
    const std::function<void()> hooks[] = {[&] { pf::testing::failNextWrite(); },
                                           [&] { pf::testing::failNextRename(); },
                                           [&] { pf::testing::truncateNextWrite(); }};
    for (const auto& hook : hooks) {
        hook();
        LogCapture cap;
        EXPECT_FALSE(files.writeText(path, "replacement text"));
        EXPECT_TRUE(cap.contains("old file kept"));
        EXPECT_EQ(slurp(path), "good");
        EXPECT_FALSE(files.exists(path + ".tmp"));
    }
    // The count moves only with writes that succeed, so three failures leave it at 1 and the later
    // good write makes it 2.
    EXPECT_EQ(files.stamp(path).writes, 1u);
    EXPECT_FALSE(files.writeText(home() + "/no/such/folder/file", "x"));
    EXPECT_FALSE(files.writeText("", "x"));
    ASSERT_TRUE(files.writeText(path, "better"));
    EXPECT_EQ(slurp(path), "better");
    EXPECT_EQ(files.stamp(path).writes, 2u);
}

// Batched writes are as atomic as the others (a fault keeps the old file) and wait for
// one sync; a later synced write of the same file leaves nothing to sync.
TEST_F(FilesTest, BatchedWritesAreAtomicAndWaitForOneSync) {
    const std::string a = files.writablePath() + "table_a";
    const std::string b = files.writablePath() + "table_b";
    // Empties the batch first, so the counts below start from zero.
    files.syncBatchedWrites();
    ASSERT_TRUE(files.writeText(a, "one", pf::Durability::Batched));
    ASSERT_TRUE(files.writeText(b, "two", pf::Durability::Batched));
    EXPECT_EQ(slurp(a), "one");
    EXPECT_EQ(files.batchedWriteCount(), 2u);
    pf::testing::failNextRename();
    // The failed replacement leaves both a's old text and its place in the batch, which still
    // counts two files.
    EXPECT_FALSE(files.writeText(a, "broken", pf::Durability::Batched));
    EXPECT_EQ(slurp(a), "one");
    EXPECT_FALSE(files.exists(a + ".tmp"));
    // This write uses the default durability and syncs b by itself, which takes b off the batch
    // and leaves only a.
    ASSERT_TRUE(files.writeText(b, "two again"));
    EXPECT_EQ(files.batchedWriteCount(), 1u);
    EXPECT_TRUE(files.syncBatchedWrites());
    EXPECT_EQ(files.batchedWriteCount(), 0u);
    EXPECT_EQ(slurp(a), "one");
    EXPECT_EQ(slurp(b), "two again");
}

TEST_F(FilesTest, DirectoriesAreMadeAndRemovedOnlyInsideTheWritableArea) {
    const std::string area = files.writablePath();
    // Missing parents are made as well: neither cache nor tables exists yet.
    ASSERT_TRUE(files.makeDirectory(area + "cache/tables"));
    ASSERT_TRUE(files.writeText(area + "cache/tables/t.json", "{}"));
    ASSERT_TRUE(files.makeDirectory("sub/deeper"));
    EXPECT_TRUE(files.isDirectory(area + "sub/deeper"));
    std::string outside = home() + "/outside";
    ASSERT_EQ(::mkdir(outside.c_str(), 0755), 0);
    put(outside + "/precious", "keep");
    // A link inside the area that leads out of it: its path looks permitted, so only following it
    // shows where it ends.
    ASSERT_EQ(::symlink(outside.c_str(), (area + "link_out").c_str()), 0);

    // Drops earlier records, so the warnings counted below come from the refusals that follow. The
    // eight refused removals alone satisfy the count.
    Trace::instance().clear();
    const std::string refused[] = {"",      "..", area + "..",       area + "cache/../../outside",
                                   outside, "/",  area + "link_out", area + "link_out/"};
    for (const auto& p : refused) EXPECT_FALSE(files.removeDirectory(p)) << p;
    EXPECT_FALSE(files.makeDirectory(outside + "/new"));
    EXPECT_FALSE(files.makeDirectory(area + "link_out/new"));
    EXPECT_FALSE(files.makeDirectory(area + "../sneaky"));
    EXPECT_FALSE(files.makeDirectory(""));
    EXPECT_EQ(slurp(outside + "/precious"), "keep");
    EXPECT_GE(Trace::instance().channel("warn.files_refused").size(), 8u);

    EXPECT_TRUE(files.removeDirectory(area + "cache"));
    EXPECT_FALSE(files.exists(area + "cache"));
    // Of the area itself only the contents go, and later writes still work.
    EXPECT_TRUE(files.removeDirectory(area));
    EXPECT_TRUE(files.isDirectory(area));
    EXPECT_FALSE(files.exists(area + "sub"));
    EXPECT_FALSE(files.exists(area + "link_out"));
    EXPECT_EQ(slurp(outside + "/precious"), "keep");  // the link went, not its target
    EXPECT_TRUE(files.writeText(area + "after.txt", "ok"));
}

// Temporaries are removed only from a folder inside the writable area, however it is named.
TEST_F(FilesTest, TemporariesAreRemovedOnlyInsideTheWritableArea) {
    const std::string area = files.writablePath();
    ASSERT_TRUE(files.makeDirectory(area + "saves"));
    put(area + "saves/list.tmp", "half");
    put(area + "saves/list", "whole");
    std::string outside = home() + "/outside";
    ASSERT_EQ(::mkdir(outside.c_str(), 0755), 0);
    put(outside + "/theirs.tmp", "keep");
    ASSERT_EQ(::symlink(outside.c_str(), (area + "link_out").c_str()), 0);
    // The same outside folder is named directly, through the link and through dots, and an empty
    // name is added. None may delete anything.
    for (const std::string& p : {outside, area + "link_out", area + "saves/../../outside", std::string()})
        EXPECT_EQ(files.removeTemporaries(p), 0u) << p;
    EXPECT_EQ(slurp(outside + "/theirs.tmp"), "keep");
    // Only the .tmp file goes and is counted; the finished file next to it stays.
    EXPECT_EQ(files.removeTemporaries("saves"), 1u);
    EXPECT_FALSE(files.exists(area + "saves/list.tmp"));
    EXPECT_EQ(slurp(area + "saves/list"), "whole");
    // A folder that does not exist counts as nothing removed.
    EXPECT_EQ(files.removeTemporaries(area + "missing"), 0u);
}

}  // namespace

// Change tokens with the kernel's notices and, where there are none, with stamps.
class ChangeTokenTest : public FilesTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        // Set after the base setup and before the test body asks for its first token, so all
        // tokens in one run come from the same method.
        pf::testing::setChangeNoticesEnabled(GetParam());
    }
    void TearDown() override {
        // Switched on again because plain tests in this program, such as the one on a folder that
        // appears later, expect watched tokens.
        pf::testing::setChangeNoticesEnabled(true);
        FilesTest::TearDown();
    }
};

// Each parameterized test runs twice, first with notices and then with stamps alone.
INSTANTIATE_TEST_SUITE_P(Notices, ChangeTokenTest, ::testing::Values(true, false));

TEST_P(ChangeTokenTest, EveryKindOfChangeGivesANewTokenAndNothingElseDoes) {
    const std::string folder = files.writablePath() + "tables";
    const std::string path = folder + "/t.json";
    // The folder has to exist before the first token is taken, since a path in a missing folder is
    // not watched.
    ASSERT_TRUE(files.makeDirectory(folder));
    ASSERT_TRUE(files.writeText(path, "one"));
    // Each change is made behind the service's back or through it; sizes differ so that
    // stamps tell the change even where modification times are coarse.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"written through Files", [&] { ASSERT_TRUE(files.writeText(path, "two!")); }},
        {"rewritten elsewhere", [&] { put(path, "three"); }},
        {"replaced by a rename elsewhere",
         [&] {
             // The new text is complete before it takes over the name, so the path switches to a
             // different file in one step.
             put(path + ".new", "four!!");
             ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
         }},
        {"removed through Files", [&] { ASSERT_TRUE(files.removeFile(path)); }},
        {"made again elsewhere", [&] { put(path, "five!!!"); }},
        {"removed elsewhere", [&] { ASSERT_EQ(::unlink(path.c_str()), 0); }},
        {"folder made again with the file",
         [&] {
             // The order of the list matters: rmdir needs an empty folder, and the change before
             // this one removed the file. The new folder is another directory under the same path,
             // and the token has to follow the path.
             ASSERT_EQ(::rmdir(folder.c_str()), 0);
             ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
             put(path, "six!!!!!");
         }},
    };
    ChangeToken last = files.changeToken(path);
    EXPECT_EQ(last.watched, GetParam());
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // A failed ASSERT inside a change returns from that lambda alone, so the checks below
        // still run.
        change();
        const ChangeToken now = files.changeToken(path);
        EXPECT_NE(now, last);
        EXPECT_EQ(files.changeToken(path), now);  // asking again changes nothing
        // Asking for two paths at once must give the first one the same token as asking for it
        // alone.
        EXPECT_EQ(files.changeTokens(path, files.writablePath() + "other").first, now);
        // The next change is compared with the state just before it, not with the start.
        last = now;
    }
    EXPECT_EQ(last.watched, GetParam());
    // A sibling's change leaves the token alone where notices tell names apart.
    if (GetParam()) {
        put(folder + "/sibling", "x");
        EXPECT_EQ(files.changeToken(path), last);
    }
}

TEST_F(FilesTest, AFolderThatAppearsLaterIsWatchedFromThen) {
    const std::string folder = files.writablePath() + "later";
    const std::string path = folder + "/t.json";
    // With no folder there is nothing to watch, so this token rests on the stamp of an absent
    // file.
    const ChangeToken missing = files.changeToken(path);
    EXPECT_FALSE(missing.watched);
    EXPECT_FALSE(missing.stamp.exists);
    ASSERT_TRUE(files.makeDirectory(folder));
    put(path, "x");
    const ChangeToken made = files.changeToken(path);
    EXPECT_TRUE(made.watched);
    EXPECT_NE(made, missing);
    // The new text is as long as the old, so the size cannot tell them apart, and a coarse
    // modification time might not either; the notice does.
    put(path, "y");
    EXPECT_NE(files.changeToken(path), made);
}
