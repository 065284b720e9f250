#pragma once
// The purchase listener's events (no payload). Started and Complated are one
// and the same name: the game dispatches only Complated, and a listener
// registered for either hears every completed purchase.

namespace PurchaseEventConst {
inline constexpr const char* Started = "vivane_purchase_started";
inline constexpr const char* Complated = "vivane_purchase_started";
inline constexpr const char* Canceled = "vivane_purchase_canceled";
inline constexpr const char* Failed = "vivane_purchase_failed";
}  // namespace PurchaseEventConst
