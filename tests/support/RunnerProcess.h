// Running the built `ardelane` as a separate process, as the scenario tests do.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace testsupport {

struct RunnerOutcome {
    int status = -1;  // the exit code; -1 when the process did not exit normally
    std::string out;  // standard output and standard error together
};

// The runner built beside the tests, and the shipped scenarios' folder (with a trailing '/').
const std::string& runnerPath();
const std::string& scenariosDir();

// Runs the runner with the given arguments (a shell command line) and collects its output.
RunnerOutcome runRunner(const std::string& args);

// Starts the runner with these arguments and its output silenced, without waiting for it:
// its id, for a test that kills it (-1 when it could not start).
pid_t startRunner(const std::vector<std::string>& args);

// How many times `part` stands in `text`.
size_t countOf(const std::string& text, const std::string& part);

}  // namespace testsupport
