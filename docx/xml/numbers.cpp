#include "docx/xml/numbers.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace docx {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// from_chars takes a minus sign but no plus: a plus is dropped here, and the text
// after it must not start with another sign.
std::optional<std::string_view> without_plus(std::string_view text) {
    if (!text.starts_with('+')) return text;
    text.remove_prefix(1);
    if (text.starts_with('+') || text.starts_with('-')) return std::nullopt;
    return text;
}

// The whole text read by from_chars, or none.
template <class Number>
std::optional<Number> read_whole(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

template <class Int>
Int round_saturating(double value) {
    using Limits = std::numeric_limits<Int>;
    if (std::isnan(value)) return 0;
    const double rounded = std::round(value);
    // Both bounds are exact doubles: the lowest value (0 or minus a power of two) and
    // the power of two just past the highest.
    const double lowest = static_cast<double>(Limits::min());
    const double past_highest = std::ldexp(1.0, Limits::digits);
    if (rounded >= past_highest) return Limits::max();
    if (rounded <= lowest) return Limits::min();
    return static_cast<Int>(rounded);
}

template <class Float>
std::optional<Float> read_decimal(std::string_view text) {
    const auto number = without_plus(text);
    if (!number) return std::nullopt;
    // The mantissa must start with a digit or a point: this keeps out "inf" and "nan",
    // which from_chars would take.
    const std::string_view mantissa = number->starts_with('-') ? number->substr(1) : *number;
    if (mantissa.empty() || !(is_digit(mantissa.front()) || mantissa.front() == '.')) return std::nullopt;
    return read_whole<Float>(*number);
}

}  // namespace

std::optional<std::int64_t> read_int64(std::string_view text) {
    const auto number = without_plus(text);
    return number ? read_whole<std::int64_t>(*number) : std::nullopt;
}

std::optional<std::uint32_t> read_uint32(std::string_view text) {
    // from_chars refuses a minus sign for unsigned types.
    const auto number = without_plus(text);
    return number ? read_whole<std::uint32_t>(*number) : std::nullopt;
}

std::optional<float> read_float(std::string_view text) { return read_decimal<float>(text); }

std::optional<double> read_double(std::string_view text) { return read_decimal<double>(text); }

std::int64_t round_to_int64(double value) { return round_saturating<std::int64_t>(value); }

std::int32_t round_to_int32(double value) { return round_saturating<std::int32_t>(value); }

std::uint32_t round_to_uint32(double value) { return round_saturating<std::uint32_t>(value); }

std::uint64_t add_saturating(std::uint64_t a, std::uint64_t b) {
    return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

std::int64_t add_saturating(std::int64_t a, std::int64_t b) {
    using Limits = std::numeric_limits<std::int64_t>;
    if (b > 0 && a > Limits::max() - b) return Limits::max();
    if (b < 0 && a < Limits::min() - b) return Limits::min();
    return a + b;
}

}  // namespace docx
