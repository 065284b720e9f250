#pragma once
// The screen-size test for the shorter devices.

class UtilScreen final {
public:
    UtilScreen() = delete;

    // True when the device's drawing frame is less than 1136 pixels high (the 3.5-inch
    // class of screen); layouts squeeze for it.
    static bool is3_5Display();
};
