#pragma once
// Calls into the device's Java side with the game's own types: each call looks
// its static method up at the moment of the call, turns texts into Java
// strings, calls synchronously on this thread and releases the strings. A
// missing method makes the call a silent no-op (false / "").

#include <string>
#include <vector>

namespace SDK::JniBridge {

class Param {
public:
    Param(int v) : kind_(Kind::Int), i_(v) {}
    Param(bool v) : kind_(Kind::Bool), z_(v) {}
    Param(float v) : kind_(Kind::Float), f_(v) {}
    Param(double v) : kind_(Kind::Double), d_(v) {}
    Param(const char* v) : kind_(Kind::Text), s_(v ? v : "") {}
    Param(std::string v) : kind_(Kind::Text), s_(std::move(v)) {}

    enum class Kind { Int, Bool, Float, Double, Text };
    Kind kind() const { return kind_; }
    int i() const { return i_; }
    bool z() const { return z_; }
    float f() const { return f_; }
    double d() const { return d_; }
    const std::string& s() const { return s_; }

private:
    Kind kind_;
    int i_ = 0;
    bool z_ = false;
    float f_ = 0.f;
    double d_ = 0.0;
    std::string s_;
};

void callVoid(const char* cls, const char* method, const char* sig, const std::vector<Param>& params = {});
bool callBool(const char* cls, const char* method, const char* sig, const std::vector<Param>& params = {});
std::string callString(const char* cls, const char* method, const char* sig, const std::vector<Param>& params = {});

}  // namespace SDK::JniBridge
