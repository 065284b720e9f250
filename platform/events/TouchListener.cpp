/*
 * Makes touch listeners that autorelease themselves, or null when allocation fails.
 */
#include "events/TouchListener.h"

#include <new>

namespace pf {

TouchListener* TouchListener::create() {
    auto* l = new (std::nothrow) TouchListener();
    if (l) l->autoRelease();
    return l;
}

}  // namespace pf
