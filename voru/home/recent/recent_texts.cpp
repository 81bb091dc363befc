/*
 * Turns a stored path and a stored time into short display strings, using only its arguments and
 * the process's time zone. Times go through local() into calendar fields, day_number() makes two
 * dates subtractable, and clock_time() adds the hour. Text is cut by characters rather than bytes,
 * so a multi-byte letter is never split.
 */
#include "voru/home/recent/recent_texts.hpp"

#include "docx/package/files.hpp"
#include "docx/xml/utf8.hpp"

#include <array>
#include <ctime>

namespace voru {

namespace {

constexpr std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kRecentMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::tm local(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm out{};
    localtime_r(&time, &out);
    return out;
}

// Days since 1970-01-01 of a calendar date, whatever its time of day or offset.
std::int64_t day_number(const std::tm& day) {
    // Years are counted from March, so a leap day falls at the end of its year and the month
    // formula needs no leap test. For 1 January 1970, y is 1969, era 4, year_of_era 369 and
    // day_of_year 306, which sum to 719468 and give 0.
    const std::int64_t y = day.tm_year + 1900 - (day.tm_mon < 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t year_of_era = y - era * 400;
    const std::int64_t month = day.tm_mon + 1;
    const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day.tm_mday - 1;
    const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

// "9:05 am"
std::string clock_time(const std::tm& at) {
    const int hour = at.tm_hour % 12 == 0 ? 12 : at.tm_hour % 12;
    const std::string minutes = (at.tm_min < 10 ? "0" : "") + std::to_string(at.tm_min);
    return std::to_string(hour) + ":" + minutes + (at.tm_hour < 12 ? " am" : " pm");
}

}  // namespace

std::string path_breadcrumbs(const std::filesystem::path& path, const std::optional<std::filesystem::path>& home) {
    std::filesystem::path folder = path.parent_path();
    if (home && !home->empty()) {
        // The comparison is purely textual. A folder outside home yields a path starting with
        // "..", and the full folder is kept; home itself yields ".", which the loop skips, leaving
        // an empty text.
        const std::filesystem::path relative = folder.lexically_relative(*home);
        if (!relative.empty() && *relative.begin() != "..") folder = relative;
    }
    std::string text;
    for (const std::filesystem::path& component : folder.relative_path()) {
        if (component.empty() || component == "." || component == "..") continue;
        if (!text.empty()) text += " \u203A ";
        text += docx::path_string(component);
    }
    return text;
}

std::string format_opened_time(std::int64_t at, std::int64_t now) {
    const std::tm then = local(at);
    const std::tm today = local(now);
    // Calendar days are compared, not spans of 24 hours: 23:50 seen at 00:30 is already yesterday.
    const std::int64_t days = day_number(today) - day_number(then);
    if (days == 0) return "Today at " + clock_time(then);
    if (days == 1) return "Yesterday at " + clock_time(then);
    // Seven days back would repeat today's weekday name, so it gets a date, as does a time in the
    // future, where days is negative.
    if (days >= 2 && days <= 6) return std::string(kWeekdays.at(then.tm_wday)) + " at " + clock_time(then);
    std::string text = std::to_string(then.tm_mday) + " " + kRecentMonths.at(then.tm_mon);
    if (then.tm_year != today.tm_year) text += " " + std::to_string(then.tm_year + 1900);
    return text;
}

std::string shorten_middle(std::string_view text, std::size_t budget) {
    const std::size_t count = docx::char_count(text);
    if (count <= budget) return std::string(text);
    // One character goes to the ellipsis. With 36 characters and a budget of 30, 29 are kept: 9 in
    // front and the 20 from character 16 on.
    const std::size_t kept = budget == 0 ? 0 : budget - 1;
    const std::size_t front = kept / 3;
    const std::size_t back_start = docx::byte_offset_of_char(text, count - (kept - front));
    return std::string(text.substr(0, docx::byte_offset_of_char(text, front))) + "\u2026" +
           std::string(text.substr(back_start));
}

std::string document_title(const std::filesystem::path& path) {
    const std::string name = docx::file_name_string(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || name == "..") return name;
    return name.substr(0, dot);
}

}  // namespace voru
