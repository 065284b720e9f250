// StageSelectConst: how the stage select is opened.
#pragma once

namespace StageSelectConst {

// First: the first stages of a run; Next: the next stage of the route; Garden: pushed over
// the garden (it can be closed and offers the story list); Continue: the route goes on with
// an uncleared stage; AllClear: everything is cleared (set by the screen itself).
enum class Mode : int { First = 0, Next = 1, Garden = 2, Continue = 3, AllClear = 4 };

// "Mode::First" and so on, for logs and traces.
inline const char* modeName(Mode mode) {
    switch (mode) {
        case Mode::First:
            return "Mode::First";
        case Mode::Next:
            return "Mode::Next";
        case Mode::Garden:
            return "Mode::Garden";
        case Mode::Continue:
            return "Mode::Continue";
        case Mode::AllClear:
            return "Mode::AllClear";
    }
    return "Mode::?";
}

}  // namespace StageSelectConst
