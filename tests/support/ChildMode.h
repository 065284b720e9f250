// A test program's child modes: one of its tests starts the program again with
// ARDELANE_CHILD_MODE naming a mode, and the program then runs that mode's body instead of
// its tests and exits with what the body returns. A body is no test: it is never listed,
// run or skipped among the tests.
#pragma once

namespace testsupport {

inline constexpr const char* kChildModeVariable = "ARDELANE_CHILD_MODE";

using ChildBody = int (*)();
// Called at static initialisation by ARDELANE_CHILD_MODE; answers true.
bool registerChildMode(const char* name, ChildBody body);
// The body of a mode, or null.
ChildBody childMode(const char* name);

}  // namespace testsupport

// ARDELANE_CHILD_MODE(Name) { ...; return 0; } defines the body of the mode "Name".
#define ARDELANE_CHILD_MODE(name)                                           \
    static int ardelaneChildMode_##name();                                  \
    [[maybe_unused]] static const bool ardelaneChildModeRegistered_##name = \
        ::testsupport::registerChildMode(#name, ardelaneChildMode_##name);  \
    static int ardelaneChildMode_##name()
