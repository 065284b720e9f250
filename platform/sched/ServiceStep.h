#pragma once
// The part of a frame step that has nothing to draw: advances the clock,
// runs the main-thread queue and delivers finished HTTP responses. The
// stage's step calls this first; the release pool drains at its end.
namespace pf {

void stepServices(double dt);

}  // namespace pf
