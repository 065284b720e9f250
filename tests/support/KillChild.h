// The kill harness's process side: the test program started again as a child that runs one
// of its child modes (ChildMode.h), reports its progress through a pipe, and is killed with SIGKILL at a chosen moment.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using ChildEnv = std::vector<std::pair<std::string, std::string>>;

// Starts this test program (`program` is its name for the child's argv) in its child mode
// `mode`, with `env` set and its output silenced. `closeInChild`: a descriptor
// the child closes first (-1: none).
pid_t spawnSelf(const char* program, const char* mode, const ChildEnv& env, int closeInChild = -1);

// Starts the child with the write end of a pipe in the variable `fdVariable`. The child
// writes one int per finished step; its progress is the last int plus `offset`. Once the
// progress reaches `until` (or the child stops reporting, a test failure), waits
// `extraMicros`, kills the child, checks it died of the kill, and reads what it reported
// before the kill landed. Answers the progress then (0 when nothing was reported).
int killAfterProgress(const char* program, const char* mode, ChildEnv env, const std::string& fdVariable, int until,
                      int offset, int extraMicros);

}  // namespace testsupport
