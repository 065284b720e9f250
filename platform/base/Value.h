#pragma once
// A generic value shared by property lists and the game: null, int, double,
// bool, string, list or dictionary. Conversions between scalar kinds are
// lenient (a string "12" reads as 12; anything unparsable reads as 0).
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace pf {

class Value;
using ValueList = std::vector<Value>;
using ValueDict = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Int, Double, Bool, String, List, Dict };

    Value();
    Value(int v);
    Value(int64_t v);
    // The other integer types, so that a count or a size converts without a cast.
    Value(unsigned v) : Value(static_cast<int64_t>(v)) {}
    Value(long long v) : Value(static_cast<int64_t>(v)) {}
    Value(unsigned long v) : Value(v > static_cast<unsigned long>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(v)) {}
    Value(unsigned long long v)
        : Value(v > static_cast<unsigned long long>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(v)) {}
    Value(double v);
    Value(bool v);
    Value(const char* v);
    Value(std::string v);
    Value(ValueList v);
    Value(ValueDict v);

    Type type() const;
    bool isNull() const { return type() == Type::Null; }

    int toInt() const;
    int64_t toInt64() const;
    double toDouble() const;
    float toFloat() const { return static_cast<float>(toDouble()); }
    bool toBool() const;
    std::string toString() const;

    // Wrong-kind access to a list or dictionary gives a shared empty one
    // (const) or turns this value into an empty one (mutable).
    const ValueList& asList() const;
    ValueList& asList();
    const ValueDict& asDict() const;
    ValueDict& asDict();

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    // Int holds 64 bits so that plist integers beyond 32 bits survive a round trip.
    std::variant<std::monostate, int64_t, double, bool, std::string, ValueList, ValueDict> v_;
};

}  // namespace pf
