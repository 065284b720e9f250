// The `ardelane` program as a process: a short scenario from launch, its trace, and the exit
// status of a step that cannot be done.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/PlatformFixture.h"

namespace {

struct Outcome {
  int status = -1;
  std::string out;
};

const std::string kRunner = std::string(ARDELANE_BINARY_DIR) + "/ardelane";

Outcome run(const std::string& args) {
  Outcome r;
  std::string cmd = kRunner + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    struct stat st {};
    ASSERT_EQ(::stat(kRunner.c_str(), &st), 0) << "build the ardelane target first: " << kRunner;
    dir_ = testsupport::makeTempDir("ardelane-runner");
  }
  void TearDown() override { testsupport::removeTree(dir_); }
  std::string script(const std::string& text) {
    std::string path = dir_ + "/scenario" + std::to_string(++scripts_) + ".txt";
    std::ofstream(path) << text;
    return path;
  }
  std::string home() const { return dir_ + "/home"; }
  std::string dir_;
  int scripts_ = 0;
};

}  // namespace

TEST_F(RunnerTest, AScenarioFromLaunchPrintsItsTrace) {
  std::string path = script(
      "# launch to the title, look around, step away and come back\n"
      "until scene TitleScene 2s\n"
      "expect scene TitleScene\n"
      "wait 30f\n"
      "tap 320,568\n"
      "background 2h\n"
      "expect trace kv.flush last_play_time\n"
      "dump tree\n");
  Outcome r = run("--home " + home() + " --script " + path);
  EXPECT_EQ(r.status, 0) << r.out;
  const char* expected[] = {
      "android.log 3 main ardelane_app_init",   // the load hook, before launch
      "jni.call GoogleAnalytics.setup",
      "jni.call AdMob.showBanner",
      "scenefile.load scenes/TitleScene.csb",
      "screen.show TitleScene",
      "script tap 320,568",
      "app.background",
      "kv.flush",
      "app.foreground",
      "TitleScene name=\"TitleScene\"",          // the tree dump
  };
  size_t at = 0;
  for (const char* line : expected) {
    size_t found = r.out.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << r.out;
    at = found;
  }
  EXPECT_NE(r.out.find("[f=000000 t=0.000] "), std::string::npos);
}

TEST_F(RunnerTest, FailuresExitNonZeroWithAClearMessage) {
  struct Case {
    std::string args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"--script " + script("wait 5f\nexpect scene Nowhere\n"), 1,
       "line 2: expect scene Nowhere: the screen is TitleScene"},
      {"--script " + dir_ + "/none.txt", 2, "cannot open the scenario"},
      {"--frobnicate", 2, "unknown option --frobnicate"},
      {"--res " + dir_ + "/no-such-folder", 3, "missing resource folder"},
      {"--script " + script("tap @no_such_button\n"), 1, "no node @no_such_button on TitleScene"},
  };
  for (const auto& c : cases) {
    Outcome r = run("--home " + home() + " --trace none " + c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
  }
}

TEST_F(RunnerTest, TraceFilterAndHelp) {
  Outcome r = run("--home " + home() + " --frames 10 --trace scene,screen");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("screen.show TitleScene"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("jni.call"), std::string::npos) << r.out;
  Outcome help = run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--script FILE"), std::string::npos);
}
