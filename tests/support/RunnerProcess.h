// Running the built `ardelane` as a separate process, as the scenario tests do.
#pragma once

#include <cstddef>
#include <string>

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

// How many times `part` stands in `text`.
size_t countOf(const std::string& text, const std::string& part);

}  // namespace testsupport
