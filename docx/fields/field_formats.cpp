/*
 * Produces the text a field shows, along two independent paths. One rewrites a finished text
 * switch by switch, trying the letter case values first and the number styles after them, so the
 * outcome of one switch is the input of the next. The other walks a date picture from left to
 * right, where quoted text, the am/pm marker and runs of one repeated character each add their own
 * piece. Neither path reports an error: an unknown switch value leaves the text alone, and an
 * unknown picture character is copied.
 */
#include "docx/fields/field_formats.hpp"

#include "docx/lists/format_num.hpp"
#include "docx/xml/ascii_case.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <array>

namespace docx {

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// Every character after one that is not alphanumeric, and the first, in upper case.
std::string capitalise_words(std::string_view text) {
    std::string out;
    bool after_separator = true;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t from = at;
        const char32_t c = next_char(text, at);
        const std::string_view piece = text.substr(from, at - from);
        // The whole UTF-8 sequence of a character is converted at once, so a multi-byte letter is
        // not split. "o'neil" becomes "O'Neil", since the apostrophe counts as a separator.
        if (after_separator)
            out.append(upper_case(piece));
        else
            out.append(piece);
        after_separator = !is_alphanumeric(c);
    }
    return out;
}

std::string apply_one(std::string_view text, std::string_view value) {
    if (value == "Upper") return upper_case(text);
    if (value == "Lower") return lower_case(text);
    if (value == "FirstCap") return upper_case_first(text);
    if (value == "Caps") return capitalise_words(text);
    // The case values above fit any text, while the styles below need a number. "4" with "roman"
    // gives "iv", which is a number no longer, so a following "ROMAN" changes nothing but a
    // following "Upper" gives "IV".
    const auto number = read_uint32(text);
    if (!number || *number == 0) return std::string(text);
    if (value == "ROMAN") return format_num(*number, "upperRoman");
    if (value == "roman") return format_num(*number, "lowerRoman");
    if (value == "ALPHABETIC") return format_num(*number, "upperLetter");
    if (value == "alphabetic") return format_num(*number, "lowerLetter");
    return std::string(text);
}

void append_two_digits(std::string& out, std::uint64_t value) {
    if (value < 10) out += '0';
    out.append(std::to_string(value));
}

}  // namespace

std::string apply_format_switches(std::string_view text, std::span<const FieldSwitch> switches) {
    std::string out(text);
    for (const FieldSwitch& s : switches) {
        if (s.name == "\\*") out = apply_one(out, s.value);
    }
    return out;
}

std::string format_date_picture(std::string_view picture, const DateTime& when) {
    // A month out of range reads as the nearest one, for the names and the weekday.
    const std::size_t month = std::clamp<std::uint32_t>(when.month, 1, 12) - 1;
    // Hours 0 and 12 both show as 12, and hour 13 shows as 1.
    const std::uint32_t hour12 = when.hour % 12 == 0 ? 12 : when.hour % 12;
    const bool morning = when.hour < 12;
    static constexpr std::array<std::int64_t, 12> kMonthOffsets = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, which puts a leap day at the end of the
    // counted year. For 15 March 2024 the sum is 2024 + 506 - 20 + 5 + 2 + 15 = 2532, which leaves
    // 5 modulo 7: Friday.
    const std::int64_t y = std::int64_t{when.year} - (month < 2 ? 1 : 0);
    const std::int64_t weekday_sum = y + y / 4 - y / 100 + y / 400 + kMonthOffsets[month] + when.day;
    const std::string_view weekday = kWeekdays[static_cast<std::size_t>(((weekday_sum % 7) + 7) % 7)];
    const std::string_view month_name = kMonths[month];
    // The remainder of a negative year is negative in C++, so 100 is added and the remainder taken
    // again: year -1 gives 99, which survives the later cast to an unsigned type.
    const std::int64_t year_mod = ((std::int64_t{when.year} % 100) + 100) % 100;

    std::string out;
    std::size_t at = 0;
    while (at < picture.size()) {
        const char c = picture[at];
        if (c == '\'') {
            const std::size_t close = picture.find('\'', at + 1);
            if (close == std::string_view::npos) {
                out.append(picture.substr(at + 1));
                break;
            }
            out.append(picture.substr(at + 1, close - at - 1));
            at = close + 1;
            continue;
        }
        // Tested before the letter runs, because the "m" of the marker would otherwise be written
        // as minutes.
        if (picture.size() - at >= 5 && equal_ignoring_ascii_case(picture.substr(at, 5), "am/pm")) {
            if (picture.substr(at, 5) == "AM/PM")
                out.append(morning ? "AM" : "PM");
            else
                out.append(morning ? "am" : "pm");
            at += 5;
            continue;
        }
        // A run holds one character in one letter case, and its length picks the form:
        // "dd/MM/yyyy" for 5 March 2024 gives "05/03/2024".
        std::size_t n = 1;
        while (at + n < picture.size() && picture[at + n] == c) ++n;
        at += n;
        const auto number = [&](std::uint64_t value) {
            if (n == 1)
                out.append(std::to_string(value));
            else
                append_two_digits(out, value);
        };
        switch (c) {
            case 'd':
            case 'D':
                if (n <= 2)
                    number(when.day);
                else
                    out.append(n == 3 ? weekday.substr(0, 3) : weekday);
                break;
            case 'M':
                if (n <= 2)
                    number(when.month);
                else
                    out.append(n == 3 ? month_name.substr(0, 3) : month_name);
                break;
            case 'y':
            case 'Y':
                if (n <= 2)
                    append_two_digits(out, static_cast<std::uint64_t>(year_mod));
                else
                    out.append(std::to_string(when.year));
                break;
            case 'H':
                number(when.hour);
                break;
            case 'h':
                number(hour12);
                break;
            case 'm':
                number(when.minute);
                break;
            case 's':
            case 'S':
                number(when.second);
                break;
            default:
                out.append(n, c);
        }
    }
    return out;
}

}  // namespace docx
