#pragma once
// Shaping a field's result text: the "\*" format switches (Roman numerals, letters,
// letter case) and the "\@" date and time pictures. English names only.

#include "docx/fields/field_instructions.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace docx {

// Applies the "\*" switches in written order, each to the outcome of the one before.
// ROMAN, roman, ALPHABETIC and alphabetic change only a number above 0; like list
// numbers, one too large to spell out stays in decimal. Unknown values change nothing.
std::string apply_format_switches(std::string_view text, std::span<const FieldSwitch> switches);

struct DateTime {
    std::int32_t year = 1970;
    std::uint32_t month = 1;  // 1 to 12; others read as the nearest month
    std::uint32_t day = 1;
    std::uint32_t hour = 0;
    std::uint32_t minute = 0;
    std::uint32_t second = 0;
};

// Lays out a date and time after a picture such as "d MMMM yyyy" or "h:mm am/pm".
std::string format_date_picture(std::string_view picture, const DateTime& when);

}  // namespace docx
