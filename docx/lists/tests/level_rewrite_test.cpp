/*
 * Tests that edited levels can be written into an existing list definition without disturbing the
 * rest of it. The numbering texts are built from fixed level fragments, read into LevelSpec
 * values, edited, and passed to replace_abstract_levels together with the values first read. The
 * result is then either read again, which shows that the edit survived, or compared as text, which
 * shows that everything else stayed. The levels of newly defined bullet and number lists are
 * checked field by field as well.
 */
#include "docx/lists/defined_levels.hpp"
#include "docx/lists/level_rewrite.hpp"
#include "docx/lists/numbering.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace docx {
namespace {

// Left open on purpose: the tests append children and the closing tag.
constexpr std::string_view kRoot =
    R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)";

// Level 0 carries what LevelSpec does not model (bold numbers, a restart); level 2 is
// missing, so level 3 lies beyond the levels read.
constexpr std::string_view kLevel0 =
    R"(<w:lvl w:ilvl="0" w:tplc="0409000F"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlRestart w:val="0"/>)"
    R"(<w:lvlText w:val="%1."/><w:lvlJc w:val="left"/><w:pPr><w:ind w:left="720" w:hanging="360"/></w:pPr>)"
    R"(<w:rPr><w:b/></w:rPr></w:lvl>)";
// The raw string needs the delimiter x because the level text ends in a bracket followed by a
// quote, which would close a plain raw string.
constexpr std::string_view kLevel1 =
    R"x(<w:lvl w:ilvl="1"><w:start w:val="1"/><w:numFmt w:val="lowerLetter"/><w:lvlText w:val="%2)"/>)x"
    R"(<w:lvlJc w:val="left"/><w:pPr><w:ind w:left="1440" w:hanging="360"/></w:pPr></w:lvl>)";
constexpr std::string_view kLevel3 =
    R"(<w:lvl w:ilvl="3"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%4."/></w:lvl>)";

// List 3 uses definition 7: with two different numbers, a mix-up of w:numId and w:abstractNumId
// cannot go unnoticed.
std::string numbering_with(std::string_view abstract_children) {
    std::string xml(kRoot);
    xml.append(R"(<w:abstractNum w:abstractNumId="7"><w:nsid w:val="1A2B3C4D"/>)").append(abstract_children);
    xml.append(R"(</w:abstractNum><w:num w:numId="3"><w:abstractNumId w:val="7"/></w:num></w:numbering>)");
    return xml;
}

// The levels of list `num_id` up to the first one missing.
std::vector<LevelSpec> levels_read(std::string_view numbering, std::string_view num_id) {
    std::vector<LevelSpec> levels;
    for (const NumDef& def : parse_numbering(numbering)) {
        if (def.num_id != num_id) continue;
        for (const auto& level : def.levels) {
            // Leaves the level loop only. The levels collected stay contiguous from 0, so an index
            // in the vector is also the level number.
            if (!level) break;
            levels.push_back(LevelSpec::from_num_level(*level));
        }
    }
    return levels;
}

// Each edited field of a level, written into the definition, reads back as it was set.
TEST(ReplaceAbstractLevels, AnEditedLevelReadsBackEqual) {
    const std::string original = numbering_with(std::string(kLevel0) + std::string(kLevel1));
    const std::vector<LevelSpec> loaded = levels_read(original, "3");
    ASSERT_EQ(loaded.size(), 2u);
    struct Case {
        const char* name;
        void (*edit)(LevelSpec&);
    };
    // Each edit touches level 1 alone. The case with references also holds characters that must be
    // escaped in an attribute and decoded when read.
    const Case cases[] = {
        {"upper roman", [](LevelSpec& l) { l.num_fmt = "upperRoman"; }},
        {"decimal zero", [](LevelSpec& l) { l.num_fmt = "decimalZero"; }},
        {"ordinal", [](LevelSpec& l) { l.num_fmt = "ordinal"; }},
        {"cardinal text", [](LevelSpec& l) { l.num_fmt = "cardinalText"; }},
        {"none", [](LevelSpec& l) { l.num_fmt = "none"; }},
        {"chicago stays", [](LevelSpec& l) { l.num_fmt = "chicago"; }},
        {"bullet", [](LevelSpec& l) { l.num_fmt = "bullet", l.lvl_text = "\u2605"; }},
        {"start", [](LevelSpec& l) { l.start = 32767; }},
        {"text with references", [](LevelSpec& l) { l.lvl_text = "(%1.%2) & <%3>"; }},
        {"legal", [](LevelSpec& l) { l.is_lgl = true; }},
        {"centred", [](LevelSpec& l) { l.lvl_jc = "center"; }},
        {"indents", [](LevelSpec& l) { l.left = 1701, l.hanging = 1701; }},
        {"tab", [](LevelSpec& l) { l.tab = 1440; }},
        {"space after", [](LevelSpec& l) { l.suffix = LevelSuffix::Space; }},
        {"nothing after", [](LevelSpec& l) { l.suffix = LevelSuffix::Nothing; }},
        {"style", [](LevelSpec& l) { l.p_style = "Heading2"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that edits do not add up.
        std::vector<LevelSpec> levels = loaded;
        c.edit(levels[1]);
        const std::optional<std::string> rewritten = replace_abstract_levels(original, "3", levels, loaded);
        ASSERT_TRUE(rewritten);
        // Comparing the whole vector also shows that level 0 reads back as before.
        EXPECT_EQ(levels_read(*rewritten, "3"), levels);
    }
}

TEST(ReplaceAbstractLevels, UnchangedLevelsAndOtherChildrenStayAsWritten) {
    const std::string original = numbering_with(R"(<w:multiLevelType w:val="hybridMultilevel"/>)" +
                                                std::string(kLevel0) + std::string(kLevel1) + std::string(kLevel3));
    const std::vector<LevelSpec> loaded = levels_read(original, "3");
    // Levels 0 and 1 are read; level 3 is not among them and must still survive the rewrite.
    ASSERT_EQ(loaded.size(), 2u);  // reading stops at the missing level
    std::vector<LevelSpec> levels = loaded;
    levels[1].num_fmt = "lowerRoman";
    const std::optional<std::string> rewritten = replace_abstract_levels(original, "3", levels, loaded);
    ASSERT_TRUE(rewritten);
    // Level 0 equals its loaded value and so keeps its w:tplc, restart and bold, which a newly
    // written level would lose. Only level 1 is replaced by generated text.
    const std::string expected = numbering_with(R"(<w:multiLevelType w:val="hybridMultilevel"/>)" +
                                                std::string(kLevel0) + level_spec_xml(levels[1], 1) +
                                                std::string(kLevel3));
    EXPECT_EQ(*rewritten, expected);
}

TEST(ReplaceAbstractLevels, ADefinitionThatCannotBeFoundOrCutOutGivesNone) {
    const std::vector<LevelSpec> levels{LevelSpec{}};
    const std::string list = numbering_with(kLevel0);
    const std::string not_closed = list.substr(0, list.find("</w:abstractNum>"));
    const std::string empty_element = std::string(kRoot) + R"(<w:abstractNum w:abstractNumId="7"/>)" +
                                      R"(<w:num w:numId="3"><w:abstractNumId w:val="7"/></w:num></w:numbering>)";
    const std::string no_abstract_id = std::string(kRoot) + R"(<w:num w:numId="3"/></w:numbering>)";
    // In order: an unknown list id, an empty text, a definition without its closing tag, a
    // self-closing definition that has no place for levels, and a w:num that names no definition.
    for (const auto& [numbering, num_id] : std::vector<std::pair<std::string, std::string>>{
             {list, "4"}, {"", "3"}, {not_closed, "3"}, {empty_element, "3"}, {no_abstract_id, "3"}}) {
        SCOPED_TRACE(numbering + " / " + num_id);
        EXPECT_FALSE(replace_abstract_levels(numbering, num_id, levels, levels));
    }
}

TEST(DefinedLevels, BulletAndNumberFormatLists) {
    const std::vector<LevelSpec> bullets = bullet_list_levels("\u2605");
    // The start value 3 is meant for the first level, and the text "(%1)" is a pattern for all
    // nine.
    const std::vector<LevelSpec> numbers = number_format_list_levels("lowerLetter", "(%1)", 3);
    ASSERT_EQ(bullets.size(), num_level_count);
    ASSERT_EQ(numbers.size(), num_level_count);
    for (std::size_t n = 0; n < num_level_count; ++n) {
        SCOPED_TRACE(n);
        LevelSpec bullet;
        bullet.num_fmt = "bullet";
        bullet.lvl_text = "\u2605";
        bullet.left = static_cast<std::int32_t>(720 * (n + 1));
        bullet.hanging = 360;
        EXPECT_EQ(bullets[n], bullet);
        // Both kinds of list share their indents: 720 more for each level, so level 4 starts at
        // 720 * 5 = 3600, with 360 hanging.
        LevelSpec number = bullet;
        number.num_fmt = "lowerLetter";
        // The reference moves with the level, so level 4 shows "(%5)", its own number and not that
        // of level 0.
        number.lvl_text = "(%" + std::to_string(n + 1) + ")";
        number.start = n == 0 ? 3 : 1;
        EXPECT_EQ(numbers[n], number);
        // No font is set for the bullet: the star is an ordinary character, unlike the symbol-font
        // bullets of the default list.
        EXPECT_EQ(level_spec_xml(bullets[n], 0).find("<w:rPr"), std::string::npos);
    }
}

}  // namespace
}  // namespace docx
