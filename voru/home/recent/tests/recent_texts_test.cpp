/*
 * Checks the display strings at their boundaries: midnight and the week for times, tiny budgets
 * and multi-byte letters for shortening, and home, outside and bare names for paths. Expected
 * times are built as UTC seconds, so the time test first sets the process's zone to UTC.
 */
#include "voru/home/recent/recent_texts.hpp"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace voru {
namespace {

// Unix seconds of a UTC date and time; the test reads local time as UTC.
std::int64_t utc(int year, int month, int day, int hour = 12, int minute = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return timegm(&t);
}

TEST(RecentTexts, OpenedTimesReadAgainstToday) {
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the new zone before any conversion; localtime_r need not look at
    // TZ by itself.
    tzset();
    // Half past midnight, so the "Yesterday" case lies only 40 minutes back, while 4 March is
    // eight days back and gets a date.
    const std::int64_t now = utc(2026, 3, 12, 0, 30);
    struct Case {
        std::int64_t at;
        const char* text;
    };
    const Case cases[] = {
        {utc(2026, 3, 12, 0, 5), "Today at 12:05 am"},
        {utc(2026, 3, 11, 23, 50), "Yesterday at 11:50 pm"},
        {utc(2026, 3, 9, 13, 7), "Mon at 1:07 pm"},
        {utc(2026, 3, 4), "4 Mar"},
        {utc(2025, 12, 28), "28 Dec 2025"},
        {utc(2026, 3, 13), "13 Mar"},  // a clock set back
    };
    for (const Case& c : cases) EXPECT_EQ(format_opened_time(c.at, now), c.text);
}

TEST(RecentTexts, ShorteningKeepsAThirdInFront) {
    EXPECT_EQ(shorten_middle("short", 30), "short");
    EXPECT_EQ(shorten_middle("abcdefghijklmnopqrstuvwxyz0123456789", 30), "abcdefghi\u2026qrstuvwxyz0123456789");
    // Five two-byte letters with a budget of 4 keep three: one in front and two behind, counted as
    // characters.
    EXPECT_EQ(shorten_middle("\u00e4\u00e4\u00e4\u00e4\u00e4", 4), "\u00e4\u2026\u00e4\u00e4");
    // Budgets of 0 and 1 both leave no character to keep, so just the ellipsis remains.
    EXPECT_EQ(shorten_middle("ab", 0), "\u2026");
    EXPECT_EQ(shorten_middle("ab", 1), "\u2026");
}

TEST(RecentTexts, NamesAndFolders) {
    EXPECT_EQ(document_title("/a/archive.tar.docx"), "archive.tar");
    EXPECT_EQ(document_title("/a/README"), "README");
    EXPECT_EQ(document_title("/a/.profile"), ".profile");
    EXPECT_EQ(path_breadcrumbs("/home/ana/Work/Letters/a.docx", std::filesystem::path("/home/ana")),
              "Work \u203A Letters");
    // The folder is home itself, which leaves no component to show.
    EXPECT_EQ(path_breadcrumbs("/home/ana/a.docx", std::filesystem::path("/home/ana")), "");
    EXPECT_EQ(path_breadcrumbs("/srv/docs/a.docx", std::filesystem::path("/home/ana")), "srv \u203A docs");
    EXPECT_EQ(path_breadcrumbs("a.docx", std::nullopt), "");
}

}  // namespace
}  // namespace voru
