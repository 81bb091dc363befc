/*
 * Checks what the galleries list and in what order, on plain data without a window. Fonts are
 * compared with a hand-sorted list, sizes with their expected labels, and styles with the ids
 * expected from a small styles XML put together by a helper.
 */
#include "voru/ribbon/galleries/gallery_entries.hpp"

#include "voru/ribbon/controls/control_state.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

// Written out in order by hand, since kGalleryFontNames itself is not sorted; the expected order
// therefore doesn't come from the code under test.
const std::vector<std::string> kSortedNames{"Arial",       "Book Antiqua", "Calibri",   "Cambria",
                                            "Century Gothic", "Courier New", "Garamond", "Georgia",
                                            "Helvetica",   "Tahoma",       "Times New Roman", "Verdana"};

TEST(GalleryEntries, FontsInByteOrderWithTheBoxValueAmongThem) {
    struct Case {
        std::string_view value;
        // Empty when the list must stay at the twelve names.
        std::optional<std::size_t> added_at;  // where the value stands when it is added
    };
    // "Calibri Light" follows Arial, Book Antiqua and Calibri, hence index 3: "Calibri" is its
    // beginning, and the shorter text goes first. Index 12 is one past the last of the twelve
    // names, so the value goes at the end.
    const Case cases[] = {
        {"", std::nullopt}, {"Font", std::nullopt}, {"Georgia", std::nullopt},
        {"Calibri Light", 3},  // between Calibri and Cambria
        {"arial", 12},  // lower case sorts after every capital
        {"Aptos", 0},  // "p" before "r"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::vector<std::string> entries = gallery_font_entries(c.value);
        std::vector<std::string> expected = kSortedNames;
        if (c.added_at) expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(*c.added_at), std::string(c.value));
        EXPECT_EQ(entries, expected);
    }
}

TEST(GalleryEntries, SizeLabelsAreShortest) {
    std::vector<std::string> labels;
    // These labels are also the arguments the size rows send, so a change in the format reaches
    // the command too.
    for (const float size : kGalleryFontSizes) labels.push_back(format_size_value(size));
    EXPECT_EQ(labels, (std::vector<std::string>{"8", "9", "10", "10.5", "11", "12", "14", "16", "18", "20", "22", "24",
                                                "26", "28", "36", "48", "72"}));
}

// The id doubles as the style's name, and `inner` supplies the gallery mark and priority.
std::string style(std::string_view type, std::string_view id, std::string_view inner, bool is_default = false) {
    std::string xml = "<w:style w:type=\"" + std::string(type) + "\"";
    if (is_default) xml += " w:default=\"1\"";
    return xml + " w:styleId=\"" + std::string(id) + "\"><w:name w:val=\"" + std::string(id) + "\"/>" +
           std::string(inner) + "</w:style>";
}

TEST(GalleryEntries, ParagraphStylesForTheGalleryDefaultFirstThenByPriority) {
    const std::string q = "<w:qFormat/>";
    const docx::Styles styles = docx::Styles::parse(
        R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)" +
        style("paragraph", "Quote", q + R"(<w:uiPriority w:val="29"/>)") +
        style("paragraph", "Hidden", R"(<w:uiPriority w:val="1"/>)") +  // not for the gallery
        style("character", "Strong", q + R"(<w:uiPriority w:val="1"/>)") +  // not a paragraph style
        style("paragraph", "NoPriority", q) +  // counts 99
        style("paragraph", "Heading1", q + R"(<w:uiPriority w:val="9"/>)") +
        style("paragraph", "Normal", R"(<w:uiPriority w:val="50"/>)", true) +
        style("paragraph", "Heading2", q + R"(<w:uiPriority w:val="9"/>)") +  // ties keep file order
        "</w:styles>");
    std::vector<std::string> ids;
    for (const std::size_t index : gallery_style_entries(styles)) ids.push_back(styles.styles[index].id);
    // Normal leads in spite of its priority of 50, and is listed without the gallery mark, because
    // it is the default. The rest follow by priority: 9, 9, 29 and then 99 for the style that
    // gives none.
    EXPECT_EQ(ids, (std::vector<std::string>{"Normal", "Heading1", "Heading2", "Quote", "NoPriority"}));

    // A paragraph style that is neither marked nor the default leaves the list empty; nothing is
    // put in its place.
    const docx::Styles none = docx::Styles::parse(
        R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)" +
        style("paragraph", "Plain", "") + "</w:styles>");
    EXPECT_TRUE(gallery_style_entries(none).empty());
}

}  // namespace
}  // namespace voru
