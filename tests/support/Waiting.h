#pragma once

namespace olv::test {

// How long a GUI test waits for a state before it fails: far beyond what a
// busy machine delays, far below the test's timeout.
inline constexpr int kWaitMs = 5000;

// Lets the queued work happen, and the work it queues in turn: turns the
// event loop until a turn finds nothing to deliver (no posted event, no
// window-system event, no timer due). False when that has not happened
// within `ms`.
bool Idle(int ms = kWaitMs);

}  // namespace olv::test
