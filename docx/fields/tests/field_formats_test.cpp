/*
 * Checks the two formatters that shape a field's result: the general format switches, applied to
 * result text, and the date pictures, applied to a date and time. Both are driven by tables of
 * input and expected text, with the input printed when a row fails. Besides the ordinary forms,
 * the rows fix what happens to text that is not a number, to numbers too large to write out and to
 * dates out of range.
 */
#include "docx/fields/field_formats.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

// Builds one \* switch per value and keeps their order, which matters because the switches are
// applied one after another.
std::vector<FieldSwitch> formats(std::initializer_list<std::string_view> values) {
    std::vector<FieldSwitch> switches;
    for (std::string_view v : values) switches.push_back({"\\*", std::string(v)});
    return switches;
}

TEST(FieldFormats, FormatSwitches) {
    struct Case {
        std::string_view text;
        std::vector<FieldSwitch> switches;
        std::string_view expected;
    };
    // Letters repeat instead of counting in base 26: for 28, (28 - 1) % 26 = 1 picks B and (28 -
    // 1) / 26 + 1 = 2 writes it twice, so BB, and 53 gives AAA. Text that is not a plain number,
    // and 0 in Roman, passes through unchanged. Switch names are matched with regard to case, so
    // "upper" does nothing. ROMAN then Lower gives iv, the reverse order IV.
    const Case cases[] = {
        {"4", formats({"ROMAN"}), "IV"},
        {"1994", formats({"ROMAN"}), "MCMXCIV"},
        {"4000", formats({"ROMAN"}), "MMMM"},
        {"4", formats({"roman"}), "iv"},
        {"0", formats({"ROMAN"}), "0"},
        {"+7", formats({"ROMAN"}), "VII"},
        {"x", formats({"ROMAN"}), "x"},
        {"-3", formats({"ROMAN"}), "-3"},
        {"12a", formats({"ALPHABETIC"}), "12a"},
        {"", formats({"ALPHABETIC"}), ""},
        {"1", formats({"ALPHABETIC"}), "A"},
        {"26", formats({"ALPHABETIC"}), "Z"},
        {"27", formats({"ALPHABETIC"}), "AA"},
        {"28", formats({"ALPHABETIC"}), "BB"},
        {"53", formats({"ALPHABETIC"}), "AAA"},
        {"3", formats({"alphabetic"}), "c"},
        {"hello wORLD-x1y", formats({"Caps"}), "Hello WORLD-X1y"},
        {"stra\u00DFe", formats({"FirstCap"}), "Stra\u00DFe"},
        {"\u00DFa", formats({"FirstCap"}), "SSa"},
        {"\u00E9t\u00E9", formats({"Upper"}), "\u00C9T\u00C9"},
        {"ABC", formats({"Lower"}), "abc"},
        {"abc", formats({"upper", "Roman"}), "abc"},
        {"4", formats({"ROMAN", "Lower"}), "iv"},
        {"4", formats({"Lower", "ROMAN"}), "IV"},
        {"4", formats({"MERGEFORMAT"}), "4"},
        {"4", {{"\\*ROMAN", ""}}, "4"},
        {"4", {{"\\#", "ROMAN"}}, "4"},
        // Numbers too large to spell out stay in decimal rather than growing without bound.
        {"4294967295", formats({"ALPHABETIC"}), "4294967295"},
        {"4000000000", formats({"ROMAN"}), "4000000000"},
        {"4294967296", formats({"ROMAN"}), "4294967296"},
    };
    for (const Case& c : cases) EXPECT_EQ(apply_format_switches(c.text, c.switches), c.expected) << c.text;
}

TEST(FieldFormats, DatePictures) {
    const DateTime early{2026, 3, 5, 0, 7, 9};
    const DateTime afternoon{2026, 3, 5, 14, 7, 0};
    struct Case {
        std::string_view picture;
        DateTime when;
        std::string_view expected;
    };
    // Hour 0 is 12 on the twelve-hour clock and hour 14 is 2. The day-half marker comes out in
    // capitals for AM/PM and in small letters for the mixed Am/pM. An unclosed quote runs to the
    // end of the picture, an empty pair adds nothing, and unknown letters such as t are copied.
    // Year -5 gives 95 for yy, the remainder brought into 0 to 99.
    const Case cases[] = {
        {"d MMMM yyyy", early, "5 March 2026"},
        {"dddd, MMM d", early, "Thursday, Mar 5"},
        {"yy", early, "26"},
        {"y", early, "26"},
        {"yyy", early, "2026"},
        {"h:mm AM/PM", early, "12:07 AM"},
        {"HH:mm:ss", early, "00:07:09"},
        {"Am/pM", early, "am"},
        {"'at' h", early, "at 12"},
        {"'open", early, "open"},
        {"''d", early, "5"},
        {"d/M", early, "5/3"},
        {"dd/MM/yyyy", afternoon, "05/03/2026"},
        {"h:mm am/pm", afternoon, "2:07 pm"},
        {"ddd t", {2000, 1, 1, 0, 0, 0}, "Sat t"},
        {"yy yyyy", {-5, 6, 1, 0, 0, 0}, "95 -5"},
        // A month outside 1 to 12 reads as the nearest one and never leaves the tables.
        {"MMMM ddd", {2026, 0, 5, 0, 0, 0}, "January Mon"},
        {"MMMM ddd", {2026, 13, 5, 0, 0, 0}, "December Sat"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_date_picture(c.picture, c.when), c.expected) << c.picture;
    // Extreme values stay in range (the weekday sum is computed in 64 bits).
    const DateTime extreme{2147483647, 4294967295U, 4294967295U, 4294967295U, 4294967295U, 4294967295U};
    // The wording for such a date is left open; the check is that formatting returns and yields
    // some text.
    EXPECT_FALSE(format_date_picture("dddd MMMM yyyy h HH mm ss", extreme).empty());
}

}  // namespace
}  // namespace docx
