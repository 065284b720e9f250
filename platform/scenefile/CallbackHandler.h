// CallbackHandler: a node that answers the callback names stored in its scene file. The
// loader asks the nearest handler above a widget (in the same or an enclosing file) for
// the widget's callback.
#pragma once

#include <functional>
#include <string>

namespace pf {

class Node;

class CallbackHandler {
public:
    using ClickFn = std::function<void(Node* sender)>;

    virtual ~CallbackHandler() = default;

    // An empty function means the name has no handler here.
    virtual ClickFn onLocateClickCallback(const std::string& callbackName) {
        (void)callbackName;
        return {};
    }
    virtual ClickFn onLocateTouchCallback(const std::string& callbackName) {
        (void)callbackName;
        return {};
    }
    virtual ClickFn onLocateEventCallback(const std::string& callbackName) {
        (void)callbackName;
        return {};
    }
};

}  // namespace pf
