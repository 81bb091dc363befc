/*
 * Tests the list tools from a single level up to a saved document. The first groups write a
 * LevelSpec as XML and read it back, then check the default lists and templates made of such
 * levels. The next ones work on numbering texts, where ids are chosen and definitions placed, and
 * on the paragraph properties that refer to them. One test chains these steps on a real package:
 * it adds a list, points paragraphs at it, saves, reopens and resolves their levels again. Most
 * cases compare exact text, because the order of elements and the escaping are part of what is
 * promised.
 */
#include "docx/lists/lists.hpp"

#include "docx/document/document.hpp"
#include "docx/lists/numbering_part.hpp"
#include "docx/tests/text_counting.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

namespace docx {
namespace {

// The namespace URI is only a placeholder; the functions tested here match the prefixed names as
// written.
std::string numbering_text(std::string_view children) {
    std::string text = "<?xml version=\"1.0\"?>\n<w:numbering xmlns:w=\"urn:w\">";
    text.append(children).append("</w:numbering>");
    return text;
}

// A level written and read back through the numbering model.
LevelSpec reread(const LevelSpec& spec, std::uint8_t level) {
    // Two specs that give the same XML cannot be told apart after this, which is why callers may
    // need as_read for the expected side.
    return LevelSpec::from_num_level(parse_num_level(level_spec_xml(spec, level)));
}

// What a reread gives for a spec: the reader always has a suffix.
LevelSpec as_read(LevelSpec spec) {
    // An unset suffix and Tab both write no w:suff, and the reader gives Tab for that. Without
    // this step a spec with an unset suffix would never equal its own reread.
    spec.suffix = spec.suffix.value_or(LevelSuffix::Tab);
    return spec;
}

using test::occurrences;

// --- writing one level ---------------------------------------------------------

TEST(LevelSpecXml, EveryChildInOrderWithNegativesAsZeroAndValuesEscaped) {
    // Each optional field is set, so a child that is left out or misplaced changes the text. The
    // three negative values, -4, -3 and -10, must come out as 0.
    LevelSpec spec;
    spec.num_fmt = "upperLetter";
    spec.lvl_text = "\"%1\" <'>";
    spec.lvl_jc = "center";
    spec.font = "A&B";
    spec.p_style = "List&Style";
    spec.tab = -4;
    spec.start = -3;
    spec.left = -10;
    spec.hanging = 360;
    spec.is_lgl = true;
    spec.suffix = LevelSuffix::Space;
    // The children follow the sequence the schema fixes for w:lvl. The apostrophe stays as it is
    // because the attributes are in double quotes, while the quote, the ampersand and the angle
    // brackets are escaped. The one font name fills both w:ascii and w:hAnsi.
    EXPECT_EQ(
        level_spec_xml(spec, 4),
        "<w:lvl w:ilvl=\"4\"><w:start w:val=\"0\"/><w:numFmt w:val=\"upperLetter\"/>"
        "<w:pStyle w:val=\"List&amp;Style\"/><w:isLgl/><w:suff w:val=\"space\"/>"
        "<w:lvlText w:val=\"&quot;%1&quot; &lt;'&gt;\"/><w:lvlJc w:val=\"center\"/>"
        "<w:pPr><w:tabs><w:tab w:val=\"num\" w:pos=\"0\"/></w:tabs><w:ind w:left=\"0\" w:hanging=\"360\"/></w:pPr>"
        "<w:rPr><w:rFonts w:ascii=\"A&amp;B\" w:hAnsi=\"A&amp;B\" w:hint=\"default\"/></w:rPr></w:lvl>");

    // The plainest level: only the children that are always there.
    EXPECT_EQ(level_spec_xml(LevelSpec{}, 0),
              "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"\"/>"
              "<w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"0\" w:hanging=\"0\"/></w:pPr></w:lvl>");
}

// Tab is what a reader assumes when w:suff is absent, so writing it would add nothing.
TEST(LevelSpecXml, SuffixWrittenOnlyForSpaceAndNothing) {
    const std::pair<std::optional<LevelSuffix>, std::string_view> cases[] = {
        {std::nullopt, ""},
        {LevelSuffix::Tab, ""},
        {LevelSuffix::Space, "<w:suff w:val=\"space\"/>"},
        {LevelSuffix::Nothing, "<w:suff w:val=\"nothing\"/>"},
    };
    for (const auto& [suffix, written] : cases) {
        LevelSpec spec;
        spec.suffix = suffix;
        const std::string xml = level_spec_xml(spec, 0);
        // The count comes first: it also catches an element written for an unset suffix or Tab,
        // where there is no text to search for.
        EXPECT_EQ(occurrences(xml, "<w:suff"), written.empty() ? 0u : 1u) << xml;
        if (!written.empty()) {
            EXPECT_NE(xml.find(written), std::string::npos) << xml;
        }
    }
}

// Format and justification are checked against known values rather than escaped. A value outside
// the set, even one that differs only in case, becomes "decimal" or "left".
TEST(LevelSpecXml, FormatAndJustificationOnlyFromTheDefinedValues) {
    const std::pair<std::string_view, std::string_view> formats[] = {
        {"decimalZero", "decimalZero"},
        {"bullet", "bullet"},
        {"none", "none"},
        {"custom", "custom"},
        {"Decimal", "decimal"},
        {"", "decimal"},
        {"decimal\"/><w:x w:y=\"", "decimal"},
    };
    for (const auto& [given, written] : formats) {
        LevelSpec spec;
        spec.num_fmt = given;
        std::string expected = "<w:numFmt w:val=\"";
        expected.append(written).append("\"/>");
        const std::string xml = level_spec_xml(spec, 0);
        EXPECT_NE(xml.find(expected), std::string::npos) << given;
        // A value with a quote and markup in it must not turn into an element of its own.
        EXPECT_EQ(xml.find("w:x"), std::string::npos) << xml;
    }
    const std::pair<std::string_view, std::string_view> justifications[] = {
        {"right", "right"},
        {"end", "end"},
        {"Left", "left"},
        {"left\"/><w:x/><w:y w:val=\"", "left"},
    };
    for (const auto& [given, written] : justifications) {
        LevelSpec spec;
        spec.lvl_jc = given;
        std::string expected = "<w:lvlJc w:val=\"";
        expected.append(written).append("\"/>");
        const std::string xml = level_spec_xml(spec, 0);
        // "Left" is not matched regardless of case; it is unknown, and the fallback happens to be
        // its lower-case form.
        EXPECT_NE(xml.find(expected), std::string::npos) << given;
        EXPECT_EQ(xml.find("w:x"), std::string::npos) << xml;
    }
}

TEST(LevelSpecFromNumLevel, ReadValuesAreDecodedSoTheyAreEscapedOnce) {
    // Has two w:rFonts and different names for w:ascii and w:hAnsi, to pin down which one becomes
    // the font of the spec.
    const NumLevel level = parse_num_level(
        "<w:lvl w:ilvl=\"2\"><w:start w:val=\"7\"/><w:numFmt w:val=\"lowerRoman\"/>"
        "<w:pStyle w:val=\"Q&amp;A\"/><w:isLgl/><w:suff w:val=\"nothing\"/><w:lvlText w:val=\"%3&amp;\"/>"
        "<w:lvlJc w:val=\"right\"/><w:pPr><w:tabs><w:tab w:val=\"num\" w:pos=\"900\"/></w:tabs>"
        "<w:ind w:left=\"1440\" w:hanging=\"540\"/></w:pPr>"
        "<w:rPr><w:b/><w:rFonts w:ascii=\"Fish &amp; Chips\" w:hAnsi=\"Other\"/><w:rFonts w:ascii=\"Second\"/></w:rPr>"
        "</w:lvl>");
    const LevelSpec spec = LevelSpec::from_num_level(level);
    // The w:ascii name of the first w:rFonts wins, with its entity decoded.
    EXPECT_EQ(spec.font, "Fish & Chips");
    EXPECT_EQ(spec.p_style, "Q&A");
    EXPECT_EQ(spec.lvl_text, "%3&");
    EXPECT_EQ(spec.num_fmt, "lowerRoman");
    EXPECT_EQ(spec.lvl_jc, "right");
    EXPECT_EQ(spec.tab, 900);
    EXPECT_EQ(spec.start, 7);
    EXPECT_EQ(spec.left, 1440);
    EXPECT_EQ(spec.hanging, 540);
    EXPECT_TRUE(spec.is_lgl);
    EXPECT_EQ(spec.suffix, LevelSuffix::Nothing);

    // If the reader kept "&amp;" as written, the writer would escape it a second time, to
    // "&amp;amp;". "Other" is not kept: w:hAnsi is written with the one font the spec holds.
    const std::string xml = level_spec_xml(spec, 2);
    EXPECT_EQ(xml.find("&amp;amp;"), std::string::npos) << xml;
    EXPECT_NE(xml.find("w:ascii=\"Fish &amp; Chips\" w:hAnsi=\"Fish &amp; Chips\""), std::string::npos) << xml;
    // No as_read is needed here, since the suffix is set to Nothing and is therefore written.
    EXPECT_EQ(reread(spec, 2), spec);

    // No run properties, or run properties without fonts, give no font.
    const std::string_view without_font[] = {"<w:lvl/>", "<w:lvl><w:rPr><w:b/></w:rPr></w:lvl>",
                                             "<w:lvl><w:rPr><w:rFonts w:hAnsi=\"X\"/></w:rPr></w:lvl>"};
    // The third text does have a w:rFonts, but w:hAnsi alone does not count as a font.
    for (const std::string_view lvl : without_font)
        EXPECT_EQ(LevelSpec::from_num_level(parse_num_level(lvl)).font, std::nullopt) << lvl;
}

// --- new lists and templates -----------------------------------------------------

TEST(DefaultListLevels, NineLevelsOfNumbersOrBullets) {
    const std::string numbered = default_list_levels_xml(true);
    const std::string bullets = default_list_levels_xml(false);
    // Numbered levels go round decimal, lowerLetter and lowerRoman. Start and end are compared
    // whole: level 8 is the third of its round, so lowerRoman, and is indented 720 * 9 = 6480.
    EXPECT_TRUE(numbered.starts_with(
        "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/>"
        "<w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl>"
        "<w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"lowerLetter\"/>"));
    EXPECT_TRUE(numbered.ends_with(
        "<w:lvl w:ilvl=\"8\"><w:start w:val=\"1\"/><w:numFmt w:val=\"lowerRoman\"/><w:lvlText w:val=\"%9.\"/>"
        "<w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"6480\" w:hanging=\"360\"/></w:pPr></w:lvl>"));
    // Bullets go round three signs, each with the font it has to be drawn in; a private-use
    // character such as U+F0B7 has no meaning without that font.
    EXPECT_TRUE(bullets.starts_with(
        "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"\uF0B7\"/>"
        "<w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr>"
        "<w:rPr><w:rFonts w:ascii=\"Symbol\" w:hAnsi=\"Symbol\" w:hint=\"default\"/></w:rPr></w:lvl>"
        "<w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"o\"/>"
        "<w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"1440\" w:hanging=\"360\"/></w:pPr>"
        "<w:rPr><w:rFonts w:ascii=\"Courier New\" w:hAnsi=\"Courier New\" w:hint=\"default\"/></w:rPr></w:lvl>"
        "<w:lvl w:ilvl=\"2\"><w:start w:val=\"1\"/><w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"\uF0A7\"/>"));
    // The space after the name keeps w:lvlText and w:lvlJc out of the count.
    EXPECT_EQ(occurrences(numbered, "<w:lvl "), 9u);
    EXPECT_EQ(occurrences(bullets, "<w:lvl "), 9u);
    // Numbers use the font of the text, so their levels carry no run properties.
    EXPECT_EQ(occurrences(numbered, "<w:rPr>"), 0u);
    EXPECT_EQ(occurrences(bullets, "Wingdings"), 6u);  // levels 2, 5 and 8, two attributes each
}

TEST(ListTemplates, LevelsAsDefined) {
    struct Case {
        std::string_view name;
        std::uint8_t level;
        std::string_view lvl_text;
        std::string_view num_fmt;
        std::int32_t left;
        std::int32_t hanging;
        bool is_lgl;
    };
    // The indents follow a rule in each template. For "outline" and "brackets" the left indent is
    // 720 * (level + 1). For "numbered" left and hanging are both 432 + 144 * level, which gives
    // 1584 at level 8. For "article" the left indent is 720 * level, and the listed levels from 2
    // on hang by 432. Level 1 of "article" is a legal one, so the roman number of the article
    // appears in it as an Arabic numeral.
    const Case cases[] = {
        {"outline", 0, "%1.", "decimal", 720, 360, false},
        {"outline", 4, "%5.", "lowerLetter", 3600, 360, false},
        {"outline", 8, "%9.", "lowerRoman", 6480, 360, false},
        {"brackets", 1, "%2)", "lowerLetter", 1440, 360, false},
        {"brackets", 5, "%6)", "lowerRoman", 4320, 360, false},
        {"numbered", 0, "%1.", "decimal", 432, 432, false},
        {"numbered", 1, "%1.%2.", "decimal", 576, 576, false},
        {"numbered", 8, "%1.%2.%3.%4.%5.%6.%7.%8.%9.", "decimal", 1584, 1584, false},
        {"article", 0, "Article %1.", "upperRoman", 0, 0, false},
        {"article", 1, "Section %1.%2", "decimalZero", 720, 0, true},
        {"article", 2, "(%3)", "lowerLetter", 1440, 432, false},
        {"article", 3, "(%4)", "lowerRoman", 2160, 432, false},
        {"article", 4, "%5)", "decimal", 2880, 432, false},
        {"article", 6, "%7)", "lowerRoman", 4320, 432, false},
        {"article", 7, "%8.", "lowerLetter", 5040, 432, false},
        {"article", 8, "%9.", "lowerRoman", 5760, 432, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.level));
        const auto levels = list_template_levels(c.name);
        ASSERT_TRUE(levels);
        ASSERT_EQ(levels->size(), num_level_count);
        // Starts from a default spec, so fields the table does not list, such as start, font, tab
        // and suffix, must still have their defaults.
        LevelSpec expected;
        expected.lvl_text = c.lvl_text;
        expected.num_fmt = c.num_fmt;
        expected.left = c.left;
        expected.hanging = c.hanging;
        expected.is_lgl = c.is_lgl;
        EXPECT_EQ((*levels)[c.level], expected);
    }

    // The outline template is the default numbered list.
    std::string outline;
    // Joining the written levels compares all nine at once, including those the table above leaves
    // out.
    for (std::uint8_t n = 0; n < num_level_count; ++n)
        outline.append(level_spec_xml((*list_template_levels("outline"))[n], n));
    EXPECT_EQ(outline, default_list_levels_xml(true));

    // Names match exactly: another case, a trailing space or a shortened name finds no template.
    for (const std::string_view name : {"Outline", "outline ", "outlin", "", "bullets", "ARTICLE"})
        EXPECT_EQ(list_template_levels(name), std::nullopt) << name;
}

// as_read is needed for the comparison, since the templates leave the suffix unset.
TEST(ListTemplates, EveryLevelReadsBackUnchanged) {
    for (const std::string_view name : {"outline", "brackets", "numbered", "article"}) {
        const auto levels = list_template_levels(name);
        ASSERT_TRUE(levels);
        for (std::uint8_t n = 0; n < num_level_count; ++n)
            EXPECT_EQ(reread((*levels)[n], n), as_read((*levels)[n])) << name << " " << int{n};
    }
}

// --- numbering definitions -----------------------------------------------------

TEST(NumberingIds, DirectChildrenReadAsWritten) {
    // " 5" and "x" are not read as numbers, while "+7" gives 7. The w:num with id 40 sits inside a
    // definition and must not be counted, and the definition without an id is passed over.
    const std::string text = numbering_text(
        "<w:abstractNum w:abstractNumId=\"0\"/><w:abstractNum w:abstractNumId=\" 5\"/>"
        "<w:abstractNum w:abstractNumId=\"+7\"><w:num w:numId=\"40\"/></w:abstractNum>"
        "<w:abstractNum w:abstractNumId=\"x\"/><w:abstractNum/><w:num w:numId=\"-2\"/><w:abstractNum "
        "w:abstractNumId=\"3\"/>");
    // The ids come in document order, not sorted.
    EXPECT_EQ(numbering_ids(text, "w:abstractNum", "w:abstractNumId"), (std::vector<std::int64_t>{0, 7, 3}));
    EXPECT_EQ(numbering_ids(text, "w:num", "w:numId"), (std::vector<std::int64_t>{-2}));
    // Without a w:numbering root there are no ids, even if a matching element is present.
    EXPECT_TRUE(numbering_ids("<w:other><w:num w:numId=\"1\"/></w:other>", "w:num", "w:numId").empty());
}

TEST(AddListDefinition, NewIdsFollowTheLargest) {
    // One more than this would overflow, so the rule "largest plus one" cannot be used there.
    constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
    const std::string top_text = std::to_string(top);
    struct Case {
        std::string children;
        std::string_view abstract_id;
        std::string_view num_id;
    };
    // The two kinds of id are chosen separately. A definition id may be negative, so -5 is
    // followed by -4, but a list id is at least 1. In the last case the definitions hold 0, 1 and
    // the top value, leaving 2 as the lowest free id; the lists hold 2 and the top value, leaving
    // 1.
    const Case cases[] = {
        {"<w:abstractNum w:abstractNumId=\"0\"/><w:abstractNum w:abstractNumId=\"3\"/>"
         "<w:abstractNum w:abstractNumId=\"x\"/><w:num w:numId=\"1\"/><w:num w:numId=\"2\"/>",
         "4", "3"},
        {"", "0", "1"},
        {"<w:abstractNum w:abstractNumId=\"-5\"/>", "-4", "1"},
        // A numId of 0 would mean "no list".
        {"<w:num w:numId=\"-1\"/>", "0", "1"},
        {"<w:num w:numId=\"-9\"/><w:num w:numId=\"0\"/>", "0", "1"},
        // At the top of the range the lowest free id is taken rather than wrapping.
        {"<w:abstractNum w:abstractNumId=\"" + top_text +
             "\"/><w:abstractNum w:abstractNumId=\"0\"/>"
             "<w:abstractNum w:abstractNumId=\"1\"/><w:num w:numId=\"" +
             top_text + "\"/><w:num w:numId=\"2\"/>",
         "2", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.children);
        const AddedList added = add_list_definition(numbering_text(c.children), "<w:lvl/>", "multilevel");
        EXPECT_EQ(added.num_id, c.num_id);
        std::string abstract_num = "<w:abstractNum w:abstractNumId=\"";
        // The type is written ahead of the levels, and the new definition must use the same id the
        // new list refers to.
        abstract_num.append(c.abstract_id)
            .append("\"><w:multiLevelType w:val=\"multilevel\"/><w:lvl/></w:abstractNum>");
        std::string num = "<w:num w:numId=\"";
        num.append(c.num_id).append("\"><w:abstractNumId w:val=\"").append(c.abstract_id).append("\"/></w:num>");
        EXPECT_NE(added.numbering.find(abstract_num), std::string::npos) << added.numbering;
        // With nothing but definitions and lists in the text, the new w:num is the last child of
        // the root.
        EXPECT_TRUE(added.numbering.ends_with(num + "</w:numbering>")) << added.numbering;
    }
}

TEST(AddListDefinition, EmptyOrForeignTextGetsTheEmptyNumberingDocument) {
    // None of these texts has a numbering root, so there is nothing to insert into and nothing of
    // them is kept.
    for (const std::string_view text : {"", "<w:document/>", "not xml"}) {
        const AddedList added = add_list_definition(text, default_list_levels_xml(false), "hybridMultilevel");
        EXPECT_EQ(added.num_id, "1");
        // The last 14 characters are the closing tag "</w:numbering>"; the new definition and list
        // go in front of it, so only the part before them can be compared.
        EXPECT_TRUE(
            added.numbering.starts_with(empty_numbering_document.substr(0, empty_numbering_document.size() - 14)));
        const Numbering parsed = parse_numbering(added.numbering);
        ASSERT_EQ(parsed.size(), 1u);
        EXPECT_EQ(parsed[0].abstract_num_id, "0");
        ASSERT_TRUE(parsed[0].levels[2]);
        EXPECT_EQ(parsed[0].levels[2]->lvl_text, "\uF0A7");
    }
}

// An unknown type is left out altogether, unlike an unknown number format, which is replaced by a
// default.
TEST(AddListDefinition, OnlyKnownMultiLevelTypesAreWritten) {
    const std::pair<std::string_view, bool> cases[] = {
        {"singleLevel", true},
        {"multilevel", true},
        {"hybridMultilevel", true},
        {"Multilevel", false},
        {"multilevel\"/><w:x/><w:y w:val=\"", false},
        {"", false},
    };
    for (const auto& [type, written] : cases) {
        const AddedList added = add_list_definition("", "", type);
        std::string expected = "<w:multiLevelType w:val=\"";
        expected.append(type).append("\"/>");
        EXPECT_EQ(added.numbering.find(expected) != std::string::npos, written) << type;
        // Also covers the rejected types: the element must be absent, not merely written with
        // another value.
        EXPECT_EQ(occurrences(added.numbering, "<w:multiLevelType"), written ? 1u : 0u) << type;
    }
}

TEST(InsertListDefinition, PlacesInSchemaOrder) {
    constexpr std::string_view a = "<w:abstractNum w:abstractNumId=\"9\"/>";
    constexpr std::string_view n = "<w:num w:numId=\"9\"/>";
    struct Case {
        std::string_view text;
        std::string_view expected;
    };
    // The schema order is picture bullets, definitions, lists, then the cleanup element. A new
    // definition goes after the last definition, or before the first list if there is none; a new
    // list goes after the last list and before the cleanup element. Text around the root, such as
    // "tail", stays where it is.
    const Case cases[] = {
        // A self-closing root is opened.
        {"<?xml?><w:numbering a=\"1\"/>tail",
         "<?xml?><w:numbering a=\"1\"><w:abstractNum w:abstractNumId=\"9\"/><w:num w:numId=\"9\"/></w:numbering>tail"},
        {"<w:numbering><w:abstractNum/><w:abstractNum/><w:num/><w:numIdMacAtCleanup/></w:numbering>",
         "<w:numbering><w:abstractNum/><w:abstractNum/><w:abstractNum w:abstractNumId=\"9\"/><w:num/>"
         "<w:num w:numId=\"9\"/><w:numIdMacAtCleanup/></w:numbering>"},
        {"<w:numbering><w:abstractNum/><w:num/></w:numbering>",
         "<w:numbering><w:abstractNum/><w:abstractNum w:abstractNumId=\"9\"/><w:num/><w:num w:numId=\"9\"/>"
         "</w:numbering>"},
        {"<w:numbering><w:numPicBullet/><w:num/></w:numbering>",
         "<w:numbering><w:numPicBullet/><w:abstractNum w:abstractNumId=\"9\"/><w:num/><w:num w:numId=\"9\"/>"
         "</w:numbering>"},
        {"<w:numbering><w:numPicBullet/></w:numbering>",
         "<w:numbering><w:numPicBullet/><w:abstractNum w:abstractNumId=\"9\"/><w:num w:numId=\"9\"/></w:numbering>"},
        // A cleanup element out of place: the new w:num still follows its definition.
        {"<w:numbering><w:numIdMacAtCleanup/><w:abstractNum/></w:numbering>",
         "<w:numbering><w:numIdMacAtCleanup/><w:abstractNum/><w:abstractNum w:abstractNumId=\"9\"/>"
         "<w:num w:numId=\"9\"/></w:numbering>"},
        // An unclosed root keeps all of its text.
        {"<w:numbering><w:abstractNum/><w:num/>",
         "<w:numbering><w:abstractNum/><w:abstractNum w:abstractNumId=\"9\"/><w:num/><w:num w:numId=\"9\"/>"},
    };
    for (const Case& c : cases) EXPECT_EQ(insert_list_definition(c.text, a, n), c.expected) << c.text;
}

// --- a paragraph's list --------------------------------------------------------

TEST(SetNumPr, SetsReplacesAndRemoves) {
    struct Case {
        std::string_view ppr;
        std::optional<std::string_view> num_id;
        std::uint8_t level;
        std::string_view expected;
    };
    // The whole w:numPr is replaced, so its old level and the w:ins inside it go too. A new one is
    // placed after w:pStyle and before w:jc, as the schema orders them. Level 12 is limited to 8,
    // and the id is escaped as an attribute value. Removing the only child removes w:pPr itself
    // and leaves an empty text.
    const Case cases[] = {
        {"", "3", 1, "<w:pPr><w:numPr><w:ilvl w:val=\"1\"/><w:numId w:val=\"3\"/></w:numPr></w:pPr>"},
        {"<w:pPr/>", "3", 12, "<w:pPr><w:numPr><w:ilvl w:val=\"8\"/><w:numId w:val=\"3\"/></w:numPr></w:pPr>"},
        {"<w:pPr><w:pStyle w:val=\"A\"/><w:jc w:val=\"center\"/></w:pPr>", "7", 0,
         "<w:pPr><w:pStyle w:val=\"A\"/><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"7\"/></w:numPr>"
         "<w:jc w:val=\"center\"/></w:pPr>"},
        {"<w:pPr><w:numPr><w:ilvl w:val=\"4\"/><w:numId w:val=\"2\"/><w:ins/></w:numPr><w:jc w:val=\"left\"/></w:pPr>",
         "5", 2, "<w:pPr><w:numPr><w:ilvl w:val=\"2\"/><w:numId w:val=\"5\"/></w:numPr><w:jc w:val=\"left\"/></w:pPr>"},
        {"", "1\"/><w:x/>", 0,
         "<w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1&quot;/&gt;&lt;w:x/&gt;\"/></w:numPr></w:pPr>"},
        {"<w:pPr><w:numPr><w:numId w:val=\"2\"/></w:numPr><w:jc w:val=\"left\"/></w:pPr>", std::nullopt, 0,
         "<w:pPr><w:jc w:val=\"left\"/></w:pPr>"},
        {"<w:pPr><w:numPr><w:numId w:val=\"2\"/></w:numPr></w:pPr>", std::nullopt, 0, ""},
        {"", std::nullopt, 0, ""},
    };
    for (const Case& c : cases) {
        const std::string result = set_num_pr(c.ppr, c.num_id, c.level);
        EXPECT_EQ(result, c.expected) << c.ppr;
        if (!c.num_id) {
            // Removal leaves no w:numPr at all rather than one with id 0. A list given by the
            // paragraph's style would therefore apply again, since effective_list_level then looks
            // at the style.
            EXPECT_EQ(read_num_pr(result), std::nullopt) << c.ppr;
        }
    }
}

TEST(ShiftListLevel, ClampedToTheNineLevels) {
    struct Case {
        std::string_view num_pr;
        std::int8_t step;
        std::string_view expected;
    };
    // A missing or unreadable level counts as 0, so "x" moved by 2 gives 2. The sum must be formed
    // in a type wider than the 8-bit step: 2 + 127 is 129 and is limited to 8, and 2 - 128 is -126
    // and is limited to 0. Other children, such as w:ins, stay, unlike with set_num_pr.
    const Case cases[] = {
        {"<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"3\"/></w:numPr>", -1,
         "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"3\"/></w:numPr>"},
        {"<w:numPr><w:ilvl w:val=\"8\"/><w:numId w:val=\"3\"/></w:numPr>", 1,
         "<w:numPr><w:ilvl w:val=\"8\"/><w:numId w:val=\"3\"/></w:numPr>"},
        {"<w:numPr><w:numId w:val=\"3\"/><w:ins w:id=\"1\"/></w:numPr>", 1,
         "<w:numPr><w:ilvl w:val=\"1\"/><w:numId w:val=\"3\"/><w:ins w:id=\"1\"/></w:numPr>"},
        {"<w:numPr><w:ilvl w:val=\"3\"/><w:numId w:val=\"3\"/></w:numPr>", -2,
         "<w:numPr><w:ilvl w:val=\"1\"/><w:numId w:val=\"3\"/></w:numPr>"},
        {"<w:numPr><w:ilvl w:val=\"2\"/><w:numId w:val=\"3\"/></w:numPr>", 127,
         "<w:numPr><w:ilvl w:val=\"8\"/><w:numId w:val=\"3\"/></w:numPr>"},
        {"<w:numPr><w:ilvl w:val=\"2\"/><w:numId w:val=\"3\"/></w:numPr>", -128,
         "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"3\"/></w:numPr>"},
        {"<w:numPr><w:ilvl w:val=\"x\"/></w:numPr>", 2, "<w:numPr><w:ilvl w:val=\"2\"/></w:numPr>"},
        {"<w:numPr/>", 1, "<w:numPr><w:ilvl w:val=\"1\"/></w:numPr>"},
    };
    for (const Case& c : cases) {
        // Neighbours on both sides show that only the w:numPr between them is touched.
        std::string ppr = "<w:pPr><w:pStyle w:val=\"S\"/>";
        ppr.append(c.num_pr).append("<w:jc w:val=\"left\"/></w:pPr>");
        std::string expected = "<w:pPr><w:pStyle w:val=\"S\"/>";
        expected.append(c.expected).append("<w:jc w:val=\"left\"/></w:pPr>");
        // int{} makes the step print as a number; an 8-bit integer would be streamed as a
        // character.
        EXPECT_EQ(shift_list_level(ppr, c.step), expected) << c.num_pr << " " << int{c.step};
    }
    // Without a w:numPr there is no level to move, and the result is empty rather than an
    // unchanged text.
    for (const std::string_view ppr : {"", "<w:pPr/>", "<w:pPr><w:jc w:val=\"left\"/></w:pPr>"})
        EXPECT_EQ(shift_list_level(ppr, 1), std::nullopt) << ppr;
}

// --- runs of one list ------------------------------------------------------------

using Ids = std::vector<std::optional<std::string>>;
using Indices = std::vector<std::size_t>;
// Stands for a paragraph that is in no list.
const std::optional<std::string> none;

TEST(ListRunIndices, SameListUpToTheFirstParagraphOutside) {
    const Ids ids{"A", "A", "B", "A", none, "A"};
    // The run from 0 steps over list B at 2 and takes A again at 3, but the paragraph outside any
    // list at 4 ends it, so the A at 5 is not reached.
    EXPECT_EQ(list_run_indices(ids, 0), (Indices{0, 1, 3}));
    EXPECT_EQ(list_run_indices(ids, 2), (Indices{2}));
    EXPECT_EQ(list_run_indices(ids, 5), (Indices{5}));
    // Starting at a paragraph without a list, or past the end, gives an empty run rather than an
    // error.
    EXPECT_TRUE(list_run_indices(ids, 4).empty());
    EXPECT_TRUE(list_run_indices(ids, 6).empty());
    EXPECT_EQ(list_run_indices(Ids{"1", "01", "1"}, 0), (Indices{0, 2}));  // exact text
}

TEST(PreviousOtherList, NearestEarlierListWithAnotherId) {
    const Ids ids{"A", none, "B", "B"};
    const auto found = previous_other_list(ids, 2);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->num_id, "A");
    // The search goes back over the paragraph outside any list at 1 to find A. The indices are
    // those of the run that starts at the given paragraph, which are the ones to move when it
    // joins the earlier list.
    EXPECT_EQ(found->indices, (Indices{2, 3}));

    // From 4 the search passes the gap at 3 and the B at 2, which has the same id, and stops at C.
    // That earlier B is not part of the indices, because they run forward from 4 only.
    const auto nearest = previous_other_list(Ids{"A", "C", "B", none, "B", "B"}, 4);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->num_id, "C");
    EXPECT_EQ(nearest->indices, (Indices{4, 5}));

    // There is nothing to continue when no list comes earlier, when the paragraph is in no list,
    // when the index is past the end, or when the only earlier list has the same id.
    EXPECT_EQ(previous_other_list(ids, 0), std::nullopt);
    EXPECT_EQ(previous_other_list(ids, 1), std::nullopt);
    EXPECT_EQ(previous_other_list(ids, 4), std::nullopt);
    EXPECT_EQ(previous_other_list(Ids{none, "B", "B"}, 2), std::nullopt);
}

// --- a saved package -------------------------------------------------------------

TEST(Lists, TemplateListAndContinuationSurviveASave) {
    auto document = Document::open(test::read_test_file("lists.docx"));
    ASSERT_TRUE(document) << document.error().fmt();

    // The paragraphs' lists, as the list tools would gather them.
    Ids ids;
    // Maps a position in `ids` to its block index. The two differ as soon as a block that is not a
    // paragraph is skipped, so indices from the list tools must go through this table before they
    // are used on the body.
    std::vector<std::size_t> paragraphs;
    for (std::size_t i = 0; i < document->body.blocks.size(); ++i) {
        const Paragraph* paragraph = document->body.blocks[i]->paragraph();
        if (!paragraph) continue;
        const auto num_pr = read_num_pr(paragraph->ppr);
        ids.push_back(num_pr ? num_pr->num_id : none);
        paragraphs.push_back(i);
    }
    // The first paragraph of list 5 starts the run that is moved to the new list below.
    const auto second = std::ranges::find(ids, std::optional<std::string>("5"));
    ASSERT_NE(second, ids.end());
    const auto previous = previous_other_list(ids, static_cast<std::size_t>(second - ids.begin()));
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous->num_id, "4");
    EXPECT_EQ(previous->indices.size(), 4u);

    // A new "article" list, used by the paragraphs of list 5 (the first one a level
    // deeper); another paragraph's list is switched off.
    const auto levels = list_template_levels("article");
    ASSERT_TRUE(levels);
    std::string levels_xml;
    for (std::uint8_t n = 0; n < num_level_count; ++n) levels_xml.append(level_spec_xml((*levels)[n], n));
    const AddedList added = add_list_definition(numbering_xml(document->package), levels_xml, "multilevel");
    // The next free id: the largest list id in the file is 6.
    EXPECT_EQ(added.num_id, "7");
    // The definition is stored before paragraphs refer to it, so list 7 exists in the package by
    // the time its id is written into them.
    ASSERT_TRUE(set_numbering_xml(document->package, added.numbering));
    for (const std::size_t index : previous->indices) {
        Paragraph& paragraph = std::get<Paragraph>(Block::make_mut(document->body.blocks[paragraphs[index]]).content);
        // Level 0 replaces whatever level the paragraph had in list 5.
        paragraph.ppr = set_num_pr(paragraph.ppr, added.num_id, 0);
    }
    const std::size_t first = paragraphs[previous->indices.front()];
    {
        Paragraph& paragraph = std::get<Paragraph>(Block::make_mut(document->body.blocks[first]).content);
        // The paragraph was just given a w:numPr, so the result holds a value and can be
        // dereferenced. Its level goes from 0 to 1.
        paragraph.ppr = *shift_list_level(paragraph.ppr, 1);
    }
    const std::size_t switched_off = paragraphs[0];
    {
        Paragraph& paragraph = std::get<Paragraph>(Block::make_mut(document->body.blocks[switched_off]).content);
        // Takes away the paragraph's own w:numPr, whichever list it named.
        paragraph.ppr = set_num_pr(paragraph.ppr, std::nullopt, 0);
    }

    // The save has to come before bytes() is taken. The reopened document is built from those
    // bytes alone, so the checks below see what was stored and not what is still in memory.
    ASSERT_TRUE(document->save_to_bytes());
    const auto reopened = Document::open(std::vector<std::uint8_t>(document->package.bytes()));
    ASSERT_TRUE(reopened) << reopened.error().fmt();

    const Numbering lists = numbering(reopened->package);
    // The six lists of the file and the new one, which comes last because it was placed after the
    // others.
    ASSERT_EQ(lists.size(), 7u);
    EXPECT_EQ(lists.back().num_id, "7");
    EXPECT_EQ(lists.back().abstract_num_id, "6");
    for (std::uint8_t n = 0; n < num_level_count; ++n) {
        ASSERT_TRUE(lists.back().levels[n]) << int{n};
        // as_read fills in the Tab suffix, which the templates leave unset and the reader always
        // gives.
        EXPECT_EQ(LevelSpec::from_num_level(*lists.back().levels[n]), as_read((*levels)[n])) << int{n};
    }
    // The lists that were there keep their definitions.
    const NumLevel* letter = numbering_level(lists, "2", 1);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->lvl_text, "%2)");

    // Passes no style properties and no style id, so only a w:numPr in the paragraph itself can
    // put it in a list.
    const auto list_of = [&](std::size_t block) {
        const Paragraph* paragraph = reopened->body.blocks[block]->paragraph();
        EXPECT_NE(paragraph, nullptr);
        return paragraph ? effective_list_level(lists, read_num_pr(paragraph->ppr), std::nullopt, std::nullopt)
                         : std::nullopt;
    };
    // The first paragraph of the run was moved one level deeper, the last one stayed at 0, and the
    // one switched off has no list left.
    EXPECT_EQ(list_of(first), (ListLevel{"7", 1}));
    EXPECT_EQ(list_of(paragraphs[previous->indices.back()]), (ListLevel{"7", 0}));
    EXPECT_EQ(list_of(switched_off), std::nullopt);
    // The level is known to exist from the loop above, so the pointer can be used without a check.
    EXPECT_EQ(numbering_level(lists, "7", 1)->lvl_text, "Section %1.%2");
}

// --- list instances and reuse ---------------------------------------------------------

TEST(ListInstances, ANewInstanceTakesTheNextNumIdAndItsOverrideAfterTheOthers) {
    // The definition id contains an entity and is handed over as written. It must appear in the
    // new w:num unchanged, not escaped again.
    const std::string text =
        numbering_text(R"(<w:abstractNum w:abstractNumId="a&amp;b"><w:lvl w:ilvl="0"/></w:abstractNum>)"
                       R"(<w:num w:numId="4"><w:abstractNumId w:val="a&amp;b"/></w:num>)");
    const AddedList plain = add_list_instance(text, "a&amp;b", std::nullopt);
    EXPECT_EQ(plain.num_id, "5");
    EXPECT_EQ(occurrences(plain.numbering, R"(</w:num><w:num w:numId="5"><w:abstractNumId w:val="a&amp;b"/></w:num>)"),
              1U);
    // Level and start are limited like those of a written level: 12 becomes 8 and -4 becomes 0.
    const AddedList started = add_list_instance(text, "a&amp;b", StartOverride{.level = 12, .start = -4});
    EXPECT_EQ(
        occurrences(started.numbering, R"(<w:lvlOverride w:ilvl="8"><w:startOverride w:val="0"/></w:lvlOverride>)"),
        1U);
    // An empty text has no lists, so the first id is 1, since 0 would mean no list.
    EXPECT_EQ(add_list_instance("", "0", std::nullopt).num_id, "1");
}

TEST(ListInstances, AbstractIdOfANumAndTheDefinitionReusedForLevels) {
    const std::string levels = default_list_levels_xml(false);
    struct Case {
        std::string_view name;
        std::string children;
        std::optional<ReusableList> reusable;
    };
    // The first definition whose levels are the same is taken, and for it the first list without
    // overrides. In the second case list 1 uses definition 3 but overrides a level, and list 2
    // uses definition 5, so list 6 is the plain one. Where each list of the definition has
    // overrides, the definition is still reusable but the list id stays empty, and a new instance
    // is needed.
    const Case cases[] = {
        {"no definition holds the levels", R"(<w:abstractNum w:abstractNumId="0"><w:lvl/></w:abstractNum>)",
         std::nullopt},
        {"the first holding them, with its plain instance",
         R"(<w:abstractNum w:abstractNumId="3">)" + levels + R"(</w:abstractNum><w:abstractNum w:abstractNumId="5">)" +
             levels + "</w:abstractNum>" +
             R"(<w:num w:numId="1"><w:abstractNumId w:val="3"/><w:lvlOverride w:ilvl="0"/></w:num>)" +
             R"(<w:num w:numId="2"><w:abstractNumId w:val="5"/></w:num><w:num w:numId="6"><w:abstractNumId w:val="3"/></w:num>)",
         ReusableList{"3", "6"}},
        {"no instance without overrides",
         R"(<w:abstractNum w:abstractNumId="3">)" + levels + "</w:abstractNum>" +
             R"(<w:num w:numId="1"><w:abstractNumId w:val="3"/><w:lvlOverride w:ilvl="0"/></w:num>)",
         ReusableList{"3", std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ReusableList> found = find_reusable_list(numbering_text(c.children), levels);
        // Stops the test when only one side holds a value, so the expected one can be dereferenced
        // below.
        ASSERT_EQ(found.has_value(), c.reusable.has_value());
        if (found) {
            EXPECT_EQ(found->abstract_id, c.reusable->abstract_id);
            EXPECT_EQ(found->plain_num_id, c.reusable->plain_num_id);
        }
    }
    const std::string text =
        numbering_text(R"(<w:num w:numId="2"><w:abstractNumId w:val="7"/></w:num><w:num w:numId="3"/>)");
    EXPECT_EQ(num_abstract_id(text, "2"), "7");
    // A list that names no definition, an unknown list and a text without a numbering root all
    // give the same empty result.
    EXPECT_EQ(num_abstract_id(text, "3"), std::nullopt);
    EXPECT_EQ(num_abstract_id(text, "4"), std::nullopt);
    EXPECT_EQ(num_abstract_id("<w:other/>", "2"), std::nullopt);
}

}  // namespace
}  // namespace docx
