#include "base/Value.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pf {

Value::Value() = default;
Value::Value(int v) : v_(static_cast<int64_t>(v)) {}
Value::Value(int64_t v) : v_(v) {}
Value::Value(double v) : v_(v) {}
Value::Value(bool v) : v_(v) {}
// A null pointer becomes an empty string, not a Null value.
Value::Value(const char* v) : v_(std::string(v ? v : "")) {}
Value::Value(std::string v) : v_(std::move(v)) {}
Value::Value(ValueList v) : v_(std::move(v)) {}
Value::Value(ValueDict v) : v_(std::move(v)) {}

Value::Type Value::type() const {
    switch (v_.index()) {
        case 1:
            return Type::Int;
        case 2:
            return Type::Double;
        case 3:
            return Type::Bool;
        case 4:
            return Type::String;
        case 5:
            return Type::List;
        case 6:
            return Type::Dict;
        default:
            return Type::Null;
    }
}

namespace {
int64_t clampDouble(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9.2233720368547758e18) return INT64_MAX;
    if (d <= -9.2233720368547758e18) return INT64_MIN;
    return static_cast<int64_t>(d);
}
}  // namespace

int64_t Value::toInt64() const {
    switch (type()) {
        case Type::Int:
            return std::get<int64_t>(v_);
        case Type::Double:
            return clampDouble(std::get<double>(v_));
        case Type::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        case Type::String: {
            const std::string& s = std::get<std::string>(v_);
            char* end = nullptr;
            errno = 0;
            long long n = std::strtoll(s.c_str(), &end, 10);
            if (end != s.c_str() && (*end == '.' || *end == 'e' || *end == 'E'))
                return clampDouble(std::strtod(s.c_str(), nullptr));
            return end == s.c_str() ? 0 : static_cast<int64_t>(n);
        }
        default:
            return 0;
    }
}

int Value::toInt() const {
    int64_t n = toInt64();
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return static_cast<int>(n);
}

double Value::toDouble() const {
    switch (type()) {
        case Type::Int:
            return static_cast<double>(std::get<int64_t>(v_));
        case Type::Double:
            return std::get<double>(v_);
        case Type::Bool:
            return std::get<bool>(v_) ? 1.0 : 0.0;
        case Type::String:
            return std::strtod(std::get<std::string>(v_).c_str(), nullptr);
        default:
            return 0.0;
    }
}

bool Value::toBool() const {
    switch (type()) {
        case Type::Int:
            return std::get<int64_t>(v_) != 0;
        case Type::Double:
            return std::get<double>(v_) != 0.0;
        case Type::Bool:
            return std::get<bool>(v_);
        case Type::String: {
            const std::string& s = std::get<std::string>(v_);
            return !(s.empty() || s == "0" || s == "false" || s == "no" || s == "NO");
        }
        default:
            return false;
    }
}

std::string Value::toString() const {
    switch (type()) {
        case Type::Int:
            return std::to_string(std::get<int64_t>(v_));
        case Type::Double: {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.17g", std::get<double>(v_));
            // Prefer the shortest text that reads back to the same double.
            for (int prec = 1; prec <= 17; ++prec) {
                char b2[64];
                std::snprintf(b2, sizeof b2, "%.*g", prec, std::get<double>(v_));
                if (std::strtod(b2, nullptr) == std::get<double>(v_)) return b2;
            }
            return buf;
        }
        case Type::Bool:
            return std::get<bool>(v_) ? "true" : "false";
        case Type::String:
            return std::get<std::string>(v_);
        default:
            return "";
    }
}

const ValueList& Value::asList() const {
    static const ValueList empty;
    if (auto* p = std::get_if<ValueList>(&v_)) return *p;
    return empty;
}
ValueList& Value::asList() {
    if (!std::holds_alternative<ValueList>(v_)) v_ = ValueList{};
    return std::get<ValueList>(v_);
}
const ValueDict& Value::asDict() const {
    static const ValueDict empty;
    if (auto* p = std::get_if<ValueDict>(&v_)) return *p;
    return empty;
}
ValueDict& Value::asDict() {
    if (!std::holds_alternative<ValueDict>(v_)) v_ = ValueDict{};
    return std::get<ValueDict>(v_);
}

bool Value::operator==(const Value& o) const {
    return v_ == o.v_;
}

}  // namespace pf
