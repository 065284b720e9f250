/*
 * Starts the running test program again as a child and kills it once it has reported enough steps.
 * killAfterProgress makes a pipe, hands its write end to the child through spawnSelf and follows
 * the ints that arrive. It then kills, reaps and drains in that order, so its answer includes the
 * steps written just before the death.
 */
#include "support/KillChild.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/ChildMode.h"

namespace testsupport {

pid_t spawnSelf(const char* program, const char* mode, const ChildEnv& env, int closeInChild) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (closeInChild >= 0) close(closeInChild);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        setenv(kChildModeVariable, mode, 1);
        // The new program inherits the environment and the open pipe end, so the variables are set
        // before this. If it fails, _exit ends the copy without running the parent's exit
        // handlers.
        execl("/proc/self/exe", program, nullptr);
        _exit(127);
    }
    return pid;
}

int killAfterProgress(const char* program, const char* mode, ChildEnv env, const std::string& fdVariable, int until,
                      int offset, int extraMicros) {
    int pipeFd[2];
    EXPECT_EQ(pipe(pipeFd), 0);
    env.emplace_back(fdVariable, std::to_string(pipeFd[1]));
    const pid_t pid = spawnSelf(program, mode, env, pipeFd[0]);
    // The child must hold the only write end: its death then ends the pipe, where a copy left open
    // here would block the last read loop for ever.
    close(pipeFd[1]);
    int progress = 0;
    while (progress < until) {
        pollfd p{pipeFd[0], POLLIN, 0};
        if (poll(&p, 1, 20000) <= 0) {
            ADD_FAILURE() << "child stopped reporting at progress " << progress;
            break;
        }
        int value = 0;
        if (read(pipeFd[0], &value, sizeof value) != static_cast<ssize_t>(sizeof value)) {
            ADD_FAILURE() << "child ended at progress " << progress;
            break;
        }
        progress = value + offset;
    }
    usleep(static_cast<useconds_t>(extraMicros));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended by itself: " << status;
    // Steps reported before the kill landed count too.
    int value = 0;
    while (read(pipeFd[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) progress = value + offset;
    close(pipeFd[0]);
    return progress;
}

}  // namespace testsupport
