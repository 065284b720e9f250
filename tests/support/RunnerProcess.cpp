/*
 * Starts the built program through a shell pipe, gathers what it prints together with its exit
 * code for a test to examine, and counts substrings in such text.
 */
#include "RunnerProcess.h"

#include <sys/wait.h>

#include <cstdio>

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
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t found = 0;
    // The search resumes one character after the last hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

}  // namespace testsupport
