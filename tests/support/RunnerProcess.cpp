/*
 * Runs the built program as a child process in two ways. runRunner goes through the shell, blocks
 * until the program ends and returns its output and exit code; startRunner spawns it without a
 * shell and returns at once, so the caller has to reap the process it gets.
 */
#include "RunnerProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>

extern char** environ;

namespace testsupport {

const std::string& runnerPath() {
    static const std::string path = std::string(ARDELANE_BINARY_DIR) + "/ardelane";
    return path;
}

const std::string& scenariosDir() {
    static const std::string dir = std::string(ARDELANE_TEST_DIR) + "/../app/scenarios/";
    return dir;
}

RunnerOutcome runRunner(const std::string& args) {
    RunnerOutcome r;
    FILE* p = popen((runnerPath() + " " + args + " 2>&1").c_str(), "r");
    if (p == nullptr) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int st = pclose(p);
    // This is the shell's status, so a program that cannot be found gives 127, not -1.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

pid_t startRunner(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(runnerPath().c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns its error instead of setting errno, and pid is unspecified after a
    // failure.
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t found = 0;
    // Searching on from at + 1 counts overlapping matches: "aa" stands twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

}  // namespace testsupport
