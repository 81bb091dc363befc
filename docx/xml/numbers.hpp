#pragma once
// Numbers in XML attribute values, and the turn from floats back to integers.
//
// Every reader takes the attribute text as written and accepts it only when the
// whole text matches its grammar; nothing is trimmed, so a blank anywhere refuses it:
//
//   signed   = [ "+" | "-" ] digits                   (read_int64)
//   unsigned = [ "+" ] digits                         (read_uint32)
//   float    = [ "+" | "-" ] mantissa [ exponent ]    (read_float, read_double)
//   mantissa = digits [ "." [ digits ] ] | "." digits
//   exponent = ( "e" | "E" ) [ "+" | "-" ] digits
//   digits   = one or more of "0" to "9"
//
// Leading zeros are allowed. There is no hexadecimal, no "inf", no "nan" and no
// thousands separator. An integer outside its type's range does not read; nor does a
// float whose magnitude is beyond what its type holds, at either end (above about
// 3.4e38 for 32 bits, or so small that it would round to zero; "0" itself reads). A
// float that reads is therefore always finite.

#include <cstdint>
#include <optional>
#include <string_view>

namespace docx {

std::optional<std::int64_t> read_int64(std::string_view text);
std::optional<std::uint32_t> read_uint32(std::string_view text);
std::optional<float> read_float(std::string_view text);
std::optional<double> read_double(std::string_view text);

// Sums that saturate at the type's limits instead of wrapping, so that hostile
// counts and spans from a file stay in range.
std::uint64_t add_saturating(std::uint64_t a, std::uint64_t b);
std::int64_t add_saturating(std::int64_t a, std::int64_t b);

// The nearest whole number, halves away from zero, saturated at the type's limits;
// NaN gives 0.
std::int64_t round_to_int64(double value);
std::int32_t round_to_int32(double value);
std::uint32_t round_to_uint32(double value);

// The ranges document sizes are clamped to before layout uses them, in points.
// Font sizes: half a point (the smallest the file format writes) to 1638.
inline constexpr float min_font_size_points = 0.5F;
inline constexpr float max_font_size_points = 1638.0F;
// Distances (indents, spacing, tab positions): at most 22 inches either way.
inline constexpr float max_distance_points = 1584.0F;

}  // namespace docx
