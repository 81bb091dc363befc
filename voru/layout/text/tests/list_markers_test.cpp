/*
 * Checks how list markers are computed for the blocks of a body: their text, level, indent and
 * flags, and where the text after a marker starts. Small builders assemble numbering and paragraph
 * XML as strings, which the real parsers then read, so a test covers parsing and counting
 * together. Most tests go through markers_of and texts, which turn a body into one string per
 * block. Counting runs through the blocks in document order, so the order of the items in a test
 * is part of its input. The last two tests call the indent and suffix helpers directly, without a
 * body.
 */
#include "voru/layout/text/list_markers.hpp"

#include "docx/lists/numbering.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

using test::body_of;

// The left indent grows by 720 twips a level, so the level can be told from the indent: level 1
// gets 1440. The text in extra must be whole XML elements, since it lands between w:lvlText and
// w:pPr as it is; w:isLgl and w:pStyle come in that way.
std::string lvl(int level, std::string_view format, std::string_view text, std::string_view extra = "") {
    return "<w:lvl w:ilvl=\"" + std::to_string(level) + "\"><w:start w:val=\"1\"/><w:numFmt w:val=\"" +
           std::string(format) + "\"/><w:lvlText w:val=\"" + std::string(text) + "\"/>" + std::string(extra) +
           "<w:pPr><w:ind w:left=\"" + std::to_string(720 * (level + 1)) + "\" w:hanging=\"360\"/></w:pPr></w:lvl>";
}

std::string numbering_xml(const std::string& inside) {
    return "<w:numbering xmlns:w=\"w\">" + inside + "</w:numbering>";
}

// Abstract list 1: "%1." and "%1.%2" in decimal; numIds 1 and 2 share it, 2 starting level 0 at 5.
const std::string kTwoLevels =
    numbering_xml("<w:abstractNum w:abstractNumId=\"1\">" + lvl(0, "decimal", "%1.") + lvl(1, "decimal", "%1.%2") +
                  "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"1\"/></w:num>"
                  "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/>"
                  "<w:lvlOverride w:ilvl=\"0\"><w:startOverride w:val=\"5\"/></w:lvlOverride></w:num>");

// The numbering properties sit on the paragraph itself, so these items need no style. Nothing is
// escaped, so the text must already be valid XML.
std::string item(std::string_view num_id, int level, std::string_view text = "x") {
    return "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"" + std::to_string(level) + "\"/><w:numId w:val=\"" +
           std::string(num_id) + "\"/></w:numPr></w:pPr><w:r><w:t>" + std::string(text) + "</w:t></w:r></w:p>";
}

// A block without a marker becomes "-", which keeps the result the same length as the block list
// and lets an expected list show gaps by position.
std::vector<std::string> texts(const std::vector<std::optional<ListMarker>>& markers) {
    std::vector<std::string> out;
    for (const auto& marker : markers) out.push_back(marker ? marker->text : "-");
    return out;
}

// The body, the numbering and the styles live only until this returns, so the markers must not
// refer into them: tests read text and num_id afterwards.
std::vector<std::optional<ListMarker>> markers_of(const std::string& numbering, const std::string& blocks,
                                                  std::string_view styles = test::kNoStyles) {
    const docx::Body body = body_of(blocks);
    return compute_list_markers(docx::parse_numbering(numbering), docx::Styles::parse(styles), body.blocks);
}

// An index counts all blocks, not only items: with plain paragraphs at 0, 2, 3 and 5, the two
// items are found at 1 and 4. The last case has an empty numbering string, where a paragraph that
// names numId 1 still yields no item.
TEST(ListMarkers, ListItemsAreOnlyTheItemsWithTheirIndices) {
    struct Case {
        std::string numbering, blocks;
        std::vector<std::pair<std::size_t, std::string>> items;
    };
    const Case cases[] = {
        {kTwoLevels, "<w:p/>" + item("1", 0) + "<w:p/><w:p/>" + item("1", 1) + "<w:p/>", {{1, "1."}, {4, "1.1"}}},
        {kTwoLevels, "<w:p/><w:p/>", {}},
        {"", item("1", 0) + "<w:p/>", {}},
    };
    for (const Case& c : cases) {
        const docx::Body body = body_of(c.blocks);
        std::vector<std::pair<std::size_t, std::string>> items;
        for (const IndexedListMarker& found :
             list_items(docx::parse_numbering(c.numbering), docx::Styles::parse(test::kNoStyles), body.blocks)) {
            items.emplace_back(found.index, found.marker.text);
        }
        EXPECT_EQ(items, c.items) << c.blocks;
    }
}

TEST(ListMarkers, NumbersLevelsAndRestartsDeeperOnes) {
    const auto markers = markers_of(
        kTwoLevels, item("1", 0) + item("1", 0) + item("1", 1) + "<w:p/>" + item("1", 0) + item("1", 1) + item("1", 1));
    // The plain paragraph gives "-" but leaves the counters alone, so the next level 0 item is
    // "3." and not "1.". That item in turn resets level 1, which is why "3.1" follows "2.1" rather
    // than "3.2".
    EXPECT_EQ(texts(markers), (std::vector<std::string>{"1.", "2.", "2.1", "-", "3.", "3.1", "3.2"}));
    // Stops the test here if the marker is absent, because the lines below dereference it.
    ASSERT_TRUE(markers[2]);
    EXPECT_EQ(markers[2]->level, 1);
    EXPECT_EQ(markers[2]->num_id, "1");
    // Indents come out in points, 20 twips each: lvl gave level 1 a left of 1440 twips, so 72, and
    // a hanging of 360 twips, so 18.
    EXPECT_FLOAT_EQ(markers[2]->left, 72.0F);
    EXPECT_FLOAT_EQ(markers[2]->hanging, 18.0F);
    EXPECT_FALSE(markers[2]->unreached_level);
    EXPECT_FALSE(markers[2]->is_bullet);
}

TEST(ListMarkers, SharedAbstractCountersAndStartOverrideOnFirstUse) {
    // numId 2 numbers on from numId 1 except where its override restarts it, once.
    const auto markers =
        markers_of(kTwoLevels, item("1", 0) + item("1", 0) + item("2", 0) + item("2", 0) + item("1", 0));
    // The override takes effect at the first numId 2 item, giving "5.", and not at the second,
    // giving "6.". The last item is numId 1 again and gets "7.", since both lists advance the same
    // counter of the shared abstract list.
    EXPECT_EQ(texts(markers), (std::vector<std::string>{"1.", "2.", "5.", "6.", "7."}));
    // Starting below the overridden level does not count it, but its start shows.
    const auto below = markers_of(kTwoLevels, item("2", 1) + item("2", 1));
    EXPECT_EQ(texts(below), (std::vector<std::string>{"5.1", "5.2"}));
    // No level 0 item came before this one, so its "5" is only the start value shown and not a
    // number that was reached.
    EXPECT_TRUE(below[0]->unreached_level);
}

TEST(ListMarkers, ListStartingBelowItsFirstLevelIsUnreached) {
    const auto markers = markers_of(kTwoLevels, item("1", 1) + item("1", 0));
    // The "1" in "1.1" is borrowed from the start of level 0 without using it up, so the first
    // real level 0 item is still "1." and not "2.".
    EXPECT_EQ(texts(markers), (std::vector<std::string>{"1.1", "1."}));
    EXPECT_TRUE(markers[0]->unreached_level);
    EXPECT_FALSE(markers[1]->unreached_level);
}

TEST(ListMarkers, LegalNumberingShowsUpperLevelsInDecimal) {
    const std::string numbering = numbering_xml(
        "<w:abstractNum w:abstractNumId=\"3\">" + lvl(0, "upperRoman", "%1.") + lvl(1, "upperRoman", "%1.%2.") +
        lvl(2, "lowerLetter", "%1.%2.%3", "<w:isLgl/>") + lvl(3, "lowerLetter", "%1.%3.%4") +
        "</w:abstractNum><w:num w:numId=\"7\"><w:abstractNumId w:val=\"3\"/></w:num>");
    const auto markers =
        markers_of(numbering, item("7", 0) + item("7", 0) + item("7", 1) + item("7", 2) + item("7", 3));
    EXPECT_EQ(texts(markers), (std::vector<std::string>{"I.", "II.", "II.I.", "2.1.a", "II.a.a"}));
}

TEST(ListMarkers, BulletsUndefinedLevelsAndLiteralPercent) {
    const std::string numbering = numbering_xml(
        "<w:abstractNum w:abstractNumId=\"1\">" + lvl(0, "bullet", "\xEF\x82\xB7") + lvl(1, "decimal", "%1/%2 %%") +
        "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"1\"/></w:num>");
    const auto markers = markers_of(numbering, item("1", 1) + item("1", 0) + item("1", 8));
    // A bullet level shows no number inside another level's text; level 8 is not defined.
    EXPECT_EQ(texts(markers), (std::vector<std::string>{"/1 %%", "\xE2\x80\xA2", "-"}));
    EXPECT_TRUE(markers[1]->is_bullet);
}

TEST(ListMarkers, StyleListsAndNumIdZero) {
    const std::string styles =
        "<w:styles><w:style w:type=\"paragraph\" w:styleId=\"ListStyle\"><w:pPr><w:numPr><w:numId w:val=\"1\"/>"
        "</w:numPr></w:pPr></w:style></w:styles>";
    // The style names a numId but no level. The level comes from the w:pStyle inside the list's
    // level 1, so the markers are letters from "%2)"; falling back to level 0 would give "1)".
    const std::string numbering =
        numbering_xml("<w:abstractNum w:abstractNumId=\"1\">" + lvl(0, "decimal", "%1)") +
                      lvl(1, "lowerLetter", "%2)", "<w:pStyle w:val=\"ListStyle\"/>") +
                      "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"1\"/></w:num>");
    const std::string styled = "<w:p><w:pPr><w:pStyle w:val=\"ListStyle\"/></w:pPr></w:p>";
    // A numId of 0 on the paragraph turns off the list its style would give.
    const std::string switched_off =
        "<w:p><w:pPr><w:pStyle w:val=\"ListStyle\"/><w:numPr><w:numId w:val=\"0\"/></w:numPr></w:pPr></w:p>";
    // The switched-off paragraph does not count either, so the styled one after it is "b)" and not
    // "c)".
    EXPECT_EQ(texts(markers_of(numbering, styled + switched_off + styled, styles)),
              (std::vector<std::string>{"a)", "-", "b)"}));
}

TEST(ListMarkers, HugeStartsStayShortAndCountersSaturate) {
    const std::string numbering = numbering_xml(
        "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"999999999999\"/>"
        "<w:numFmt w:val=\"upperLetter\"/><w:lvlText w:val=\"%1.\"/></w:lvl>"
        "<w:lvl w:ilvl=\"1\"><w:start w:val=\"9223372036854775807\"/><w:numFmt w:val=\"upperRoman\"/>"
        "<w:lvlText w:val=\"%2\"/></w:lvl></w:abstractNum>"
        "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"1\"/></w:num>");
    const auto markers = markers_of(numbering, item("1", 0) + item("1", 0) + item("1", 1) + item("1", 1));
    // Starts this large are written as plain digits although the levels ask for letters and Roman
    // numerals, whose length would grow with the value. Level 1 starts at the largest signed
    // 64-bit value, so its second item repeats that number instead of overflowing.
    EXPECT_EQ(texts(markers), (std::vector<std::string>{"999999999999.", "1000000000000.", "9223372036854775807",
                                                        "9223372036854775807"}));
}

TEST(ListMarkers, NothingWithoutNumberingOrForTables) {
    EXPECT_EQ(texts(markers_of("", item("1", 0))), std::vector<std::string>{"-"});
    const std::string table = "<w:tbl><w:tr><w:tc>" + item("1", 0) + "</w:tc></w:tr></w:tbl>";
    // The table is one block and gets no marker, and the item inside its cell does not advance the
    // counter: the last paragraph is still "1.". The numId 9 has no definition, so that block has
    // none either.
    EXPECT_EQ(texts(markers_of(kTwoLevels, table + item("9", 0) + item("1", 0))),
              (std::vector<std::string>{"-", "-", "1."}));
}

TEST(ListMarkers, NumberingIndentApplies) {
    const docx::Styles styles = docx::Styles::parse(
        "<w:styles><w:style w:type=\"paragraph\" w:styleId=\"Indented\"><w:pPr><w:ind w:left=\"400\"/></w:pPr>"
        "</w:style><w:style w:type=\"paragraph\" w:styleId=\"Plain\"/></w:styles>");
    const std::string num_pr = "<w:numPr><w:numId w:val=\"1\"/></w:numPr>";
    // The closest source wins. An indent on the paragraph beats the numbering even when it is 0,
    // and numbering on the paragraph beats an indent from its style. With neither on the
    // paragraph, the style's indent wins if it has one, as "Indented" does and "Plain" does not.
    EXPECT_FALSE(numbering_indent_applies(styles, "<w:pPr>" + num_pr + "<w:ind w:left=\"0\"/></w:pPr>", "Plain"));
    EXPECT_TRUE(numbering_indent_applies(styles, "<w:pPr>" + num_pr + "</w:pPr>", "Indented"));
    EXPECT_FALSE(numbering_indent_applies(styles, "<w:pPr/>", "Indented"));
    EXPECT_TRUE(numbering_indent_applies(styles, "<w:pPr/>", "Plain"));
}

TEST(ListMarkers, TextStartAfterTheSuffix) {
    const float s = 2.0F;  // px per point
    struct Case {
        docx::LevelSuffix suffix;
        // Both positions are measured in points from the indent, negative to its left, and are
        // scaled by s at the call. A scale other than 1 shows up any mix of points and pixels.
        float end_points;
        float expected_points;
    };
    // A marker at -18 pt from the indent: 10 pt wide it ends at -8, 20 pt wide at +2.
    const Case cases[] = {
        {docx::LevelSuffix::Tab, -8, 0},  {docx::LevelSuffix::Tab, 2, 36},    {docx::LevelSuffix::Tab, 0, 36},
        {docx::LevelSuffix::Tab, 36, 72}, {docx::LevelSuffix::Space, -8, -5}, {docx::LevelSuffix::Nothing, -8, -8},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(list_marker_text_start(c.suffix, c.end_points * s, 3 * s, s), c.expected_points * s)
            << static_cast<int>(c.suffix) << " " << c.end_points;
    }
}

}  // namespace
}  // namespace voru
