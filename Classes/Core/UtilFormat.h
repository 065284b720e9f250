#pragma once
// Filling texts that come from tables (skill and ability descriptions, mission titles,
// gift-code messages) with one value. Table text is data, never a printf format: only
// the placeholders documented for table authors are understood, everything else is
// printed as written, so a stray "%n" or "%s%s" in a table can do no harm.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace UtilFormat {

// The one value a table text is filled with.
class Arg {
public:
    Arg(int v) : _v(static_cast<int64_t>(v)) {}
    Arg(int64_t v) : _v(v) {}
    Arg(float v) : _v(static_cast<double>(v)) {}
    Arg(double v) : _v(v) {}
    Arg(const char* v) : _v(std::string(v ? v : "")) {}
    Arg(std::string v) : _v(std::move(v)) {}

    // The value as each placeholder shows it: "%d" truncates toward zero (clamped to the
    // 64-bit range, NaN is 0), "%f" and "%.Nf" show a number (a text reads as 0), "%s"
    // shows a text as it is and a number in its shortest decimal form.
    int64_t asInteger() const;
    double asDouble() const;
    std::string asText() const;

private:
    std::variant<int64_t, double, std::string> _v;
};

// Substitutes the first of "%d", "%s", "%f" or "%.Nf" (N one or two digits, at most 20)
// with the value, turns "%%" into "%", and copies every other "%" and anything after
// it literally. Placeholders after the first are left as written.
std::string formatOne(std::string_view text, const Arg& value);

// The same with no value: "%%" becomes "%", placeholders stay as written.
std::string formatNone(std::string_view text);

// Fills the "%s" placeholders in order with the given texts (a mission title takes one or
// two numbers of its key as text); a "%s" past the last text shows as nothing. Only "%s" is
// understood: "%%" becomes "%", and every other "%" ("%d", "%n" ...) is copied as written.
std::string formatTexts(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace UtilFormat
