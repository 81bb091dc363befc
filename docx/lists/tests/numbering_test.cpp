/*
 * Checks how numbering XML is read into lists of nine level slots, how a paragraph and its style
 * settle on one list and level, and how the numbering part is stored in a package. The reading
 * tests assemble small XML strings with the helpers below, parse them and compare slots by their
 * lvlText. The storing tests take an in-memory archive or lists.docx, call set_numbering_xml, then
 * read back the part, the relationships and the content types. A refused store has to leave the
 * package as it was. Tests share only constant strings and helpers, so their order does not
 * matter.
 */
#include "docx/lists/numbering.hpp"

#include "docx/lists/numbering_part.hpp"
#include "docx/package/package.hpp"
#include "docx/package/part_names.hpp"
#include "docx/styles/styles.hpp"
#include "docx/tests/package_builder.hpp"
#include "docx/tests/text_counting.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "docx/xml/lenient_numbers.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace docx {
namespace {

// Fits a signed 64-bit integer, whose maximum is 9223372036854775807, but not a 32-bit one. A
// start value that passed through a narrower type on its way would fail the tests that use it,
// while the twenty nines used elsewhere overflow even 64 bits.
constexpr std::int64_t huge_start = 9000000000000000000;

// The children go in verbatim, so callers write any entities already escaped. The w prefix is
// bound on the root, as in a real part.
std::string numbering_part(std::string_view children) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:numbering xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";
    text.append(children).append("</w:numbering>");
    return text;
}

// A level identified by its lvlText, so that tests can tell which w:lvl filled a slot.
std::string lvl(std::string_view ilvl_attribute, std::string_view text, std::string_view extra = "") {
    // The attribute text brings its own leading blank, as in " w:ilvl=\"1\"", because it is glued
    // straight onto the tag name. An empty string leaves the attribute out altogether, which is
    // itself a tested case. Extra child elements land after w:lvlText.
    std::string out = "<w:lvl";
    out.append(ilvl_attribute).append("><w:lvlText w:val=\"").append(text).append("\"/>");
    out.append(extra).append("</w:lvl>");
    return out;
}

// The lvlText of each slot, "-" for an empty one.
std::vector<std::string> slot_texts(const NumDef& definition) {
    std::vector<std::string> texts;
    for (const auto& level : definition.levels) texts.push_back(level ? level->lvl_text : "-");
    return texts;
}

// Gives the first list with this id, compared exactly, or null when there is none. The pointer
// refers into the numbering passed in, so it must not outlive it.
const NumDef* find_def(const Numbering& numbering, std::string_view num_id) {
    const auto it = std::ranges::find(numbering, num_id, &NumDef::num_id);
    return it == numbering.end() ? nullptr : &*it;
}

// --- the lenient readers ------------------------------------------------------

TEST(LenientNumbers, TrimmedIntegerAndTwips) {
    struct Case {
        std::string_view text;
        std::optional<std::int64_t> integer;
        std::optional<std::int32_t> twips;
    };
    // The two readers agree on blanks, including the no-break and ideographic spaces, and on a
    // leading plus, but differ on the rest. The integer reader refuses fractions, exponents and
    // overflow. The twips reader accepts decimals, rounds halves away from zero (720.5 to 721,
    // -720.5 to -721) and clamps to the 32-bit range, so twenty nines give the maximum instead of
    // nothing. Text that is no number at all yields nothing from either.
    const Case cases[] = {
        {" 12\t", 12, 12},
        {"\u00A0+7\u3000", 7, 7},
        {"720.5", std::nullopt, 721},
        {"-720.5", std::nullopt, -721},
        {"1e3", std::nullopt, 1000},
        {"-1e12", std::nullopt, std::numeric_limits<std::int32_t>::min()},
        {"9000000000000000000", huge_start, std::numeric_limits<std::int32_t>::max()},
        {"99999999999999999999", std::nullopt, std::numeric_limits<std::int32_t>::max()},
        {"1 2", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_int64_trimmed(c.text), c.integer) << c.text;
        EXPECT_EQ(read_twips(c.text), c.twips) << c.text;
    }
}

// --- one level ---------------------------------------------------------------

TEST(NumLevel, FieldsAndTheirDefaults) {
    struct Case {
        std::string_view xml;
        std::function<void(NumLevel&)> expect;  // changes from the defaults
    };
    // Each entry states only what differs from a default NumLevel. An unreadable or unknown value
    // leaves the default in place, such as a start of "5x" or a justification of "both", whereas
    // an empty w:numFmt value is taken as written. Matching is exact for words: " false" with a
    // blank does not switch isLgl off, and "Nothing" is not "nothing". The first w:tab supplies
    // the position even when it is a clear tab, hence 360 and not 720. Malformed or overlong
    // character references stay as literal text.
    const Case cases[] = {
        {"<w:lvl/>", [](NumLevel&) {}},
        {"<w:lvl><w:pPr><w:ind w:left=\"720.5\" w:hanging=\"abc\" w:firstLine=\"360\"/></w:pPr></w:lvl>",
         [](NumLevel& l) {
             l.left = 721;
             l.hanging = -360;
         }},
        {"<w:lvl><w:pPr><w:ind w:start=\" 300 \" w:hanging=\"360\" w:firstLine=\"200\"/></w:pPr></w:lvl>",
         [](NumLevel& l) {
             l.left = 300;
             // A readable w:hanging wins over w:firstLine; otherwise this would be -200.
             l.hanging = 360;
         }},
        {"<w:lvl><w:pPr><w:ind w:left=\"x\" w:start=\"5\" w:firstLine=\"x\"/></w:pPr></w:lvl>",
         [](NumLevel& l) { l.left = 5; }},
        // The most negative first-line indent has no exact negation: it saturates.
        {"<w:lvl><w:pPr><w:ind w:firstLine=\"-1e12\"/></w:pPr></w:lvl>",
         [](NumLevel& l) { l.hanging = std::numeric_limits<std::int32_t>::max(); }},
        {"<w:lvl><w:pPr><w:tabs><w:tab w:val=\"clear\" w:pos=\"360\"/><w:tab w:pos=\"720\"/></w:tabs></w:pPr></w:lvl>",
         [](NumLevel& l) { l.tab = 360; }},
        {"<w:lvl><w:pPr><w:tabs><w:tab w:pos=\"abc\"/></w:tabs></w:pPr></w:lvl>", [](NumLevel&) {}},
        {"<w:lvl><w:isLgl/></w:lvl>", [](NumLevel& l) { l.is_lgl = true; }},
        {"<w:lvl><w:isLgl w:val=\"true\"/></w:lvl>", [](NumLevel& l) { l.is_lgl = true; }},
        {"<w:lvl><w:isLgl w:val=\"false\"/></w:lvl>", [](NumLevel&) {}},
        {"<w:lvl><w:isLgl w:val=\" false\"/></w:lvl>", [](NumLevel& l) { l.is_lgl = true; }},
        {"<w:lvl><w:start w:val=\" 5 \"/></w:lvl>", [](NumLevel& l) { l.start = 5; }},
        {"<w:lvl><w:start w:val=\"5x\"/></w:lvl>", [](NumLevel&) {}},
        {"<w:lvl><w:start w:val=\"9000000000000000000\"/></w:lvl>", [](NumLevel& l) { l.start = huge_start; }},
        {"<w:lvl><w:start w:val=\"99999999999999999999\"/></w:lvl>", [](NumLevel&) {}},
        {"<w:lvl><w:numFmt w:val=\"\"/></w:lvl>", [](NumLevel& l) { l.num_fmt = ""; }},
        {"<w:lvl><w:numFmt/></w:lvl>", [](NumLevel&) {}},
        {"<w:lvl><w:numFmt w:val=\"lowerRoman\"/></w:lvl>", [](NumLevel& l) { l.num_fmt = "lowerRoman"; }},
        {"<w:lvl><w:lvlText w:val=\"%1&amp;\"/></w:lvl>", [](NumLevel& l) { l.lvl_text = "%1&"; }},
        {"<w:lvl><w:lvlText w:val=\"&#x41;&#66;&lt;&quot;\"/></w:lvl>", [](NumLevel& l) { l.lvl_text = "AB<\""; }},
        {"<w:lvl><w:lvlText w:val=\"&bogus;%1\"/></w:lvl>", [](NumLevel& l) { l.lvl_text = "&bogus;%1"; }},
        {"<w:lvl><w:lvlText w:val=\"&#0000000065;\"/></w:lvl>", [](NumLevel& l) { l.lvl_text = "&#0000000065;"; }},
        {"<w:lvl><w:lvlText w:val=\"a & b &amp\"/></w:lvl>", [](NumLevel& l) { l.lvl_text = "a & b &amp"; }},
        {"<w:lvl><w:lvlJc w:val=\"center\"/></w:lvl>", [](NumLevel& l) { l.lvl_jc = "center"; }},
        {"<w:lvl><w:lvlJc w:val=\"end\"/></w:lvl>", [](NumLevel& l) { l.lvl_jc = "right"; }},
        {"<w:lvl><w:lvlJc w:val=\"both\"/></w:lvl>", [](NumLevel&) {}},
        {"<w:lvl><w:suff w:val=\"space\"/></w:lvl>", [](NumLevel& l) { l.suffix = LevelSuffix::Space; }},
        {"<w:lvl><w:suff w:val=\"nothing\"/></w:lvl>", [](NumLevel& l) { l.suffix = LevelSuffix::Nothing; }},
        {"<w:lvl><w:suff w:val=\"Nothing\"/></w:lvl>", [](NumLevel&) {}},
        {"<w:lvl><w:pStyle w:val=\"A&amp;B\"/><w:rPr><w:rFonts w:ascii=\"X&amp;Y\"/></w:rPr></w:lvl>",
         [](NumLevel& l) {
             l.p_style = "A&B";
             // Run properties are kept as source XML with the entity still escaped, while the
             // style id above is decoded to plain text. Code that compares or re-parses these two
             // fields has to respect that difference.
             l.rpr = "<w:rPr><w:rFonts w:ascii=\"X&amp;Y\"/></w:rPr>";
         }},
    };
    for (const Case& c : cases) {
        NumLevel expected;
        c.expect(expected);
        // Comparing whole levels also catches an element that changes a field it has no business
        // with, which a check of the one expected field would miss.
        EXPECT_EQ(parse_num_level(c.xml), expected) << c.xml;
    }
}

// --- the numbering part ------------------------------------------------------

TEST(ParseNumbering, RootMustBeTheNumberingElement) {
    // The first element only shares a prefix with the root name and takes up offsets 0 to 14, so
    // the match starts at 15. The newline after the name still ends it, and the span's end, 30, is
    // one past the closing bracket.
    EXPECT_EQ(find_numbering_root("<w:numberingX/><w:numbering\n/>"), (ElementSpan{15, 30}));
    EXPECT_EQ(find_numbering_root("<w:numbering>x</w:numbering>"), (ElementSpan{0, 28}));
    EXPECT_EQ(find_numbering_root("<w:numberingX/>"), std::nullopt);
    // A start tag that never closes gives no span.
    EXPECT_EQ(find_numbering_root("<w:numbering"), std::nullopt);
    // The w:num inside is well formed, yet it counts for nothing under a different root.
    EXPECT_TRUE(
        parse_numbering("<w:styles><w:num w:numId=\"1\"><w:abstractNumId w:val=\"1\"/></w:num></w:styles>").empty());
}

TEST(ParseNumbering, LevelIndicesOfAnAbstractDefinition) {
    // A missing, unreadable, negative or overflowing index falls back to level 0. A readable index
    // above 8 drops the level instead, so 9 fills no slot while twenty nines fill slot 0, because
    // a number too large for 64 bits counts as unreadable.
    const std::pair<std::string_view, std::optional<std::size_t>> cases[] = {
        {"", 0},
        {" w:ilvl=\"x\"", 0},
        {" w:ilvl=\"-1\"", 0},
        {" w:ilvl=\"\"", 0},
        {" w:ilvl=\"99999999999999999999\"", 0},
        {" w:ilvl=\" 2 \"", 2},
        {" w:ilvl=\"+8\"", 8},
        {" w:ilvl=\"9\"", std::nullopt},
        {" w:ilvl=\"12\"", std::nullopt},
    };
    for (const auto& [ilvl, slot] : cases) {
        const Numbering numbering =
            parse_numbering(numbering_part("<w:abstractNum w:abstractNumId=\"1\">" + lvl(ilvl, "L") +
                                           "</w:abstractNum>"
                                           "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"1\"/></w:num>"));
        // The list is present even when its only level was dropped. This has to be an ASSERT,
        // since the lines below index the first element.
        ASSERT_EQ(numbering.size(), 1u);
        std::vector<std::string> expected(num_level_count, "-");
        if (slot) expected[*slot] = "L";
        EXPECT_EQ(slot_texts(numbering[0]), expected) << ilvl;
    }

    // A later level with the same index replaces the earlier one; a definition
    // without its id is skipped.
    const Numbering numbering =
        parse_numbering(numbering_part("<w:abstractNum>" + lvl("", "no id") +
                                       "</w:abstractNum>"
                                       "<w:abstractNum w:abstractNumId=\"1\">" +
                                       lvl(" w:ilvl=\"1\"", "first") + lvl(" w:ilvl=\"1\"", "second") +
                                       "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"1\"/></w:num>"
                                       "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"\"/></w:num>"));
    // Both lists survive, although the second refers to an empty id. That must not pair up with
    // the definition that has no id, so its slots stay empty.
    ASSERT_EQ(numbering.size(), 2u);
    EXPECT_EQ(slot_texts(numbering[0]), (std::vector<std::string>{"-", "second", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(slot_texts(numbering[1]), std::vector<std::string>(num_level_count, "-"));
}

TEST(ParseNumbering, StyleLinksOverridesAndStartOverrides) {
    // Level 0 starts at 3, level 1 is absent and level 2 has no w:start. The same levels serve
    // definition 20, used directly, and definition 30, reached through a style link, so one
    // expected slot list fits both.
    const std::string full = lvl(" w:ilvl=\"0\"", "a", "<w:start w:val=\"3\"/>") + lvl(" w:ilvl=\"2\"", "c");
    // Definition 10 links to style Foo, which both 30 and 31 carry; 11 links to a style no
    // definition carries, and list 3 names an unknown definition. List 4 piles up overrides for
    // levels 12, 1, a missing index and 2. List 5 has no w:abstractNumId, and the last w:num has
    // no id.
    const Numbering numbering = parse_numbering(numbering_part(
        "<w:abstractNum w:abstractNumId=\"10\"><w:numStyleLink w:val=\"Foo\"/>" + lvl(" w:ilvl=\"0\"", "own") +
        "</w:abstractNum>"
        "<w:abstractNum w:abstractNumId=\"11\"><w:numStyleLink w:val=\"Bar\"/></w:abstractNum>"
        "<w:abstractNum w:abstractNumId=\"20\">" +
        full +
        "</w:abstractNum>"
        "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"10\"/></w:num>"
        "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"11\"/></w:num>"
        "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"99\"/></w:num>"
        "<w:num w:numId=\"4\"><w:abstractNumId w:val=\"20\"/>"
        "<w:lvlOverride w:ilvl=\"12\"><w:startOverride w:val=\"5\"/>" +
        lvl("", "twelve") +
        "</w:lvlOverride>"
        "<w:lvlOverride w:ilvl=\"1\"><w:startOverride w:val=\" 7 \"/></w:lvlOverride>"
        "<w:lvlOverride><w:startOverride w:val=\"x\"/>" +
        lvl("", "new a") +
        "</w:lvlOverride>"
        "<w:lvlOverride w:ilvl=\"2\"><w:startOverride w:val=\"9000000000000000000\"/></w:lvlOverride>"
        "</w:num>"
        "<w:num w:numId=\"5\"/>"
        "<w:num w:numId=\"6\"><w:abstractNumId w:val=\"20\"/></w:num>"
        "<w:num><w:abstractNumId w:val=\"20\"/></w:num>"
        // A linked definition after the lists that use it still serves them.
        "<w:abstractNum w:abstractNumId=\"30\"><w:styleLink w:val=\"Foo\"/>" +
        full +
        "</w:abstractNum>"
        "<w:abstractNum w:abstractNumId=\"31\"><w:styleLink w:val=\"Foo\"/>" +
        lvl("", "second link") + "</w:abstractNum>"));

    // Seven w:num elements are written and five remain: the one without w:abstractNumId and the
    // one without w:numId are dropped. An id that matches no definition is not a reason to drop a
    // list, so index 2 is list 3 with empty slots.
    ASSERT_EQ(numbering.size(), 5u);
    const std::vector<std::string> linked = {"a", "-", "c", "-", "-", "-", "-", "-", "-"};
    const std::vector<std::string> empty(num_level_count, "-");
    // The list keeps the id it names, 10, even though its levels come from definition 30 through
    // the link.
    EXPECT_EQ(numbering[0].abstract_num_id, "10");
    // The first definition carrying the style link wins, so neither "second link" from definition
    // 31 nor definition 10's own level "own" shows up.
    EXPECT_EQ(slot_texts(numbering[0]), linked);
    EXPECT_EQ(slot_texts(numbering[1]), empty);
    EXPECT_EQ(slot_texts(numbering[2]), empty);

    // The override for level 12 vanishes together with its replacement level; unlike the clamping
    // in read_num_pr, it is not moved to level 8. The override without an index applies to level
    // 0, where "new a" replaces "a".
    const NumDef& overridden = numbering[3];
    EXPECT_EQ(slot_texts(overridden), (std::vector<std::string>{"new a", "-", "c", "-", "-", "-", "-", "-", "-"}));
    // A replacing level without w:start starts at 1; the override also lists a level
    // the definition lacks.
    EXPECT_EQ(overridden.levels[0]->start, 1);
    // The start override is also written into the level itself, which would otherwise start at 1.
    EXPECT_EQ(overridden.levels[2]->start, huge_start);
    // Level 0 is missing here because its override value "x" is unreadable, though its replacement
    // level still took effect. Level 1 is recorded with 7 despite having no level in the
    // definition.
    EXPECT_EQ(overridden.start_overrides, (std::vector<StartOverride>{{1, 7}, {2, huge_start}}));
    // Another list of the same definition keeps the definition's levels.
    EXPECT_EQ(numbering[4].num_id, "6");
    EXPECT_EQ(slot_texts(numbering[4]), linked);
    // List 4 replaced level 0 and changed the start of level 2 in its own copy. The values 3 and 1
    // here show that the shared definition 20 was not altered by it.
    EXPECT_EQ(numbering[4].levels[0]->start, 3);
    EXPECT_EQ(numbering[4].levels[2]->start, 1);
    EXPECT_TRUE(numbering[4].start_overrides.empty());
}

TEST(ParseNumbering, FixtureLists) {
    // The lists come from a real document here, so the part is located through the package's
    // relationships as well as parsed.
    const auto package = Package::from_bytes(test::read_test_file("lists.docx"));
    ASSERT_TRUE(package);
    EXPECT_EQ(numbering_part_name(*package), "word/numbering.xml");
    const Numbering lists = numbering(*package);
    ASSERT_EQ(lists.size(), 6u);

    const NumLevel* heading = numbering_level(lists, "1", 0);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->p_style, "Heading1");
    EXPECT_EQ(heading->num_fmt, "none");
    EXPECT_EQ(heading->suffix, LevelSuffix::Nothing);

    const NumLevel* letter = numbering_level(lists, "2", 1);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->num_fmt, "lowerLetter");
    EXPECT_EQ(letter->lvl_text, "%2)");
    EXPECT_EQ(letter->left, 1080);
    EXPECT_EQ(letter->hanging, 360);
    EXPECT_EQ(letter->tab, 1080);

    const NumLevel* bullet = numbering_level(lists, "4", 0);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->num_fmt, "bullet");
    // The stored level text is the character as written in the file; the mapping to a drawable
    // bullet happens only when display_bullet is called.
    EXPECT_EQ(display_bullet(bullet->lvl_text), "\u2022");
    // The bullet's font is found by searching text because run properties are held as unparsed
    // XML.
    EXPECT_NE(bullet->rpr.find("w:ascii=\"Symbol\""), std::string::npos);

    // List 6 restarts the definition of list 3.
    const NumDef* restarted = find_def(lists, "6");
    const NumDef* original = find_def(lists, "3");
    ASSERT_TRUE(restarted && original);
    EXPECT_EQ(restarted->abstract_num_id, "3");
    // A single override sets level 0 to start at 1. Two lists can thus share one definition and
    // differ only in where they count from.
    EXPECT_EQ(restarted->start_overrides, (std::vector<StartOverride>{{0, 1}}));
    EXPECT_EQ(slot_texts(*restarted), slot_texts(*original));
    EXPECT_TRUE(original->start_overrides.empty());
}

// --- a paragraph's list and level --------------------------------------------

TEST(ReadNumPr, FieldsAsWrittenAndLevelClamped) {
    struct Case {
        std::string_view ppr;
        std::optional<NumPr> expected;
    };
    // No w:numPr gives nothing, while an empty one gives a NumPr with both fields unset; callers
    // can tell the two apart. The list id keeps its blanks and entities exactly as written, and an
    // id element without a value counts as unset. Levels are trimmed and clamped to 0 through 8,
    // so 12 becomes 8 and -3 becomes 0, but a level that is no number stays unset.
    const Case cases[] = {
        {"<w:pPr><w:jc w:val=\"left\"/></w:pPr>", std::nullopt},
        {"<w:pPr><w:numPr/></w:pPr>", NumPr{}},
        {"<w:pPr><w:numPr><w:ilvl w:val=\"12\"/><w:numId w:val=\" 5 \"/></w:numPr></w:pPr>", NumPr{" 5 ", 8}},
        {"<w:pPr><w:numPr><w:ilvl w:val=\"-3\"/></w:numPr></w:pPr>", NumPr{std::nullopt, 0}},
        {"<w:pPr><w:numPr><w:ilvl w:val=\" 2 \"/><w:numId/></w:numPr></w:pPr>", NumPr{std::nullopt, 2}},
        {"<w:pPr><w:numPr><w:ilvl w:val=\"two\"/><w:numId w:val=\"a&amp;b\"/></w:numPr></w:pPr>",
         NumPr{"a&amp;b", std::nullopt}},
    };
    for (const Case& c : cases) EXPECT_EQ(read_num_pr(c.ppr), c.expected) << c.ppr;
}

// An empty parent id leaves w:basedOn out, and an empty num_pr still produces a w:pPr, so a style
// with paragraph properties but no numbering can be tested.
std::string style(std::string_view id, std::string_view based_on, std::string_view num_pr) {
    std::string text = "<w:style w:type=\"paragraph\" w:styleId=\"";
    text.append(id).append("\">");
    if (!based_on.empty()) text.append("<w:basedOn w:val=\"").append(based_on).append("\"/>");
    text.append("<w:pPr>").append(num_pr).append("</w:pPr></w:style>");
    return text;
}

TEST(StyleNumPr, GatheredUpTheBasedOnChain) {
    // Child, Middle and Base form a chain in which the numbering is split between the ends. A and
    // B are based on each other, and Plain is based on a style that does not exist.
    const Styles styles = Styles::parse(
        "<w:styles>" + style("Base", "", "<w:numPr><w:ilvl w:val=\"1\"/><w:numId w:val=\"7\"/></w:numPr>") +
        style("Middle", "Base", "") + style("Child", "Middle", "<w:numPr><w:ilvl w:val=\"3\"/></w:numPr>") +
        style("A", "B", "<w:numPr><w:ilvl w:val=\"4\"/></w:numPr>") + style("B", "A", "") +
        style("Plain", "Missing", "") + "</w:styles>");
    // Each field is filled by the nearest style that sets it: level 3 is Child's own, and list 7
    // comes from Base by way of Middle, which sets neither.
    EXPECT_EQ(style_num_pr(styles, "Child"), (NumPr{"7", 3}));
    EXPECT_EQ(style_num_pr(styles, "Middle"), (NumPr{"7", 1}));
    EXPECT_EQ(style_num_pr(styles, "B"), (NumPr{std::nullopt, 4}));  // the loop stops after B and A
    // A missing parent simply ends the chain. With nothing gathered the result is empty, not a
    // NumPr with unset fields.
    EXPECT_EQ(style_num_pr(styles, "Plain"), std::nullopt);
    EXPECT_EQ(style_num_pr(styles, "Unknown"), std::nullopt);

    const auto fixture = Styles::parse(test::text_of(test::read_test_file("lists.styles.xml")));
    EXPECT_EQ(style_num_pr(fixture, "Heading1"), (NumPr{"1", 0}));
}

TEST(EffectiveListLevel, OwnThenStyleThenLevelStyle) {
    // Levels 2 and 3 both name the style Second, so a search by style has to choose between them,
    // and level 1 names a style whose id needs decoding.
    const Numbering numbering =
        parse_numbering(numbering_part("<w:abstractNum w:abstractNumId=\"1\">" + lvl(" w:ilvl=\"0\"", "0") +
                                       lvl(" w:ilvl=\"1\"", "1", "<w:pStyle w:val=\"A&amp;B\"/>") +
                                       lvl(" w:ilvl=\"2\"", "2", "<w:pStyle w:val=\"Second\"/>") +
                                       lvl(" w:ilvl=\"3\"", "3", "<w:pStyle w:val=\"Second\"/>") +
                                       "</w:abstractNum>"
                                       "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>"));
    struct Case {
        const char* what;
        std::optional<NumPr> own;
        std::optional<NumPr> from_style;
        std::optional<std::string_view> style_id;
        std::optional<ListLevel> expected;
    };
    // The list id comes from the paragraph, then the style; 0 means no list, even with blanks
    // around it. The level is looked up in the same order, then by the first level naming the
    // style, then 0. The two are settled separately: a paragraph's list 2 takes level 1 from a
    // style whose own list is 9. An unknown list or undefined level is still returned. Apart from
    // the test for 0, ids are not trimmed, so " 2" misses list 2 and its level falls to 0.
    const Case cases[] = {
        {"own numId 0 switches the style's list off", NumPr{"0", std::nullopt}, NumPr{"2", 1}, "S", std::nullopt},
        {"blanks around 0", NumPr{" 0 ", 4}, std::nullopt, std::nullopt, std::nullopt},
        {"style's numId 0", NumPr{std::nullopt, 1}, NumPr{"0", 1}, std::nullopt, std::nullopt},
        {"no numId anywhere", NumPr{std::nullopt, 1}, NumPr{std::nullopt, 2}, "Second", std::nullopt},
        {"own numId and level", NumPr{"2", 5}, NumPr{"9", 1}, std::nullopt, ListLevel{"2", 5}},
        {"own numId, style's level", NumPr{"2", std::nullopt}, NumPr{"9", 1}, "Second", ListLevel{"2", 1}},
        {"style's numId, own level", NumPr{std::nullopt, 6}, NumPr{"9", 1}, std::nullopt, ListLevel{"9", 6}},
        {"level named by the style", NumPr{"2", std::nullopt}, std::nullopt, "Second", ListLevel{"2", 2}},
        {"style id as written", NumPr{"2", std::nullopt}, std::nullopt, "A&amp;B", ListLevel{"2", 1}},
        {"no level names the style", NumPr{"2", std::nullopt}, std::nullopt, "Other", ListLevel{"2", 0}},
        {"unknown list", NumPr{"8", std::nullopt}, std::nullopt, "Second", ListLevel{"8", 0}},
        {"numId kept as written", NumPr{" 2", std::nullopt}, std::nullopt, "Second", ListLevel{" 2", 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(effective_list_level(numbering, c.own, c.from_style, c.style_id), c.expected) << c.what;
}

TEST(NumberingLevel, FirstDefinitionOnlyAndBounds) {
    // Two lists share the id 1 but use different definitions, and only the second one's definition
    // has a level 1.
    const Numbering numbering = parse_numbering(numbering_part(
        "<w:abstractNum w:abstractNumId=\"1\">" + lvl(" w:ilvl=\"0\"", "first") + lvl(" w:ilvl=\"8\"", "last") +
        "</w:abstractNum><w:abstractNum w:abstractNumId=\"2\">" + lvl(" w:ilvl=\"1\"", "other") +
        "</w:abstractNum>"
        "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"1\"/></w:num>"
        "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"2\"/></w:num>"));
    EXPECT_EQ(numbering_level(numbering, "1", 0)->lvl_text, "first");
    EXPECT_EQ(numbering_level(numbering, "1", 8)->lvl_text, "last");
    EXPECT_EQ(numbering_level(numbering, "1", 1), nullptr);  // the second "1" is not consulted
    // Nine is the first index past the last slot and 255 lies far beyond it; both must give null
    // without reading outside the level array.
    EXPECT_EQ(numbering_level(numbering, "1", 9), nullptr);
    EXPECT_EQ(numbering_level(numbering, "1", 255), nullptr);
    // List ids are compared as written, so a leading blank makes a different id.
    EXPECT_EQ(numbering_level(numbering, " 1", 0), nullptr);
}

TEST(DisplayBullet, SymbolFontCharacters) {
    // Characters from U+F000 to U+F0FF are private-use codes of symbol fonts. Known ones map to a
    // visible counterpart, and the rest of the range falls back to a round bullet, as the cases at
    // both ends show. U+EFFF and U+F100 lie just outside and pass through. Plain text such as
    // "%1." is kept, as is a lone byte that is not complete UTF-8, while empty text becomes the
    // round bullet.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "\u2022"},       {"\uF0B7", "\u2022"},  {"o", "\u25E6"},      {"\uF06F", "\u25E6"}, {"-", "\u2013"},
        {"\uF0A7", "\u25AA"}, {"\uF0D8", "\u27A2"},  {"\uF076", "\u2756"}, {"\uF0FC", "\u2713"}, {"\uF0E0", "\u2794"},
        {"oo", "oo"},         {"x\uF0B7", "\u2022"}, {"\uF000", "\u2022"}, {"\uF0FF", "\u2022"}, {"\uF100", "\uF100"},
        {"\uEFFF", "\uEFFF"}, {"\u2013", "\u2013"},  {"%1.", "%1."},       {"\xEF", "\xEF"},
    };
    for (const auto& [written, drawn] : cases) EXPECT_EQ(display_bullet(written), drawn) << written;
}

// --- storing the part --------------------------------------------------------

const std::string type_base = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// Strings at namespace scope are initialised in the order they are defined within a file, so
// type_base has to stay above this one.
const std::string numbering_type = type_base + "numbering";
const std::string main_rels = "word/_rels/document.xml.rels";

std::string numbering_rels_part(std::string_view relationships) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    text.append(relationships).append("</Relationships>");
    return text;
}

// The kind is the last segment of the type address, such as "styles". Targets are relative to the
// folder of the part that owns the relationships: the package-level one needs "word/document.xml",
// while the main part's use bare names like "styles.xml".
std::string numbering_relationship(std::string_view id, std::string_view kind, std::string_view target) {
    std::string text = "<Relationship Id=\"";
    text.append(id).append("\" Type=\"").append(type_base).append(kind).append("\" Target=\"");
    text.append(target).append("\"/>");
    return text;
}

const std::string content_types =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" ContentType=\"main\"/></Types>";

// A package whose main part is word/document.xml, with the main part's relationships
// (none when empty).
Package numbering_package_with(const std::string& main_relationships) {
    std::vector<std::pair<std::string, std::string>> parts = {
        {"_rels/.rels", numbering_rels_part(numbering_relationship("rId1", "officeDocument", "word/document.xml"))},
        {"word/document.xml", "<w:document/>"},
        {"[Content_Types].xml", content_types},
    };
    // With an empty argument the relationships part is absent from the archive, not present and
    // blank, so a store has to create it.
    if (!main_relationships.empty()) parts.emplace_back(main_rels, main_relationships);
    auto package = Package::from_bytes(test::make_archive(parts));
    // The message after the stream operator is evaluated only when the check fails, so error() is
    // not called on a package that opened.
    EXPECT_TRUE(package) << package.error().fmt();
    return std::move(package).value();
}

// A part that is missing or cannot be read as text yields an empty string, so a comparison fails
// with a message instead of the helper stopping the test.
std::string text(const Package& package, std::string_view name) { return package.read_part_text(name).value_or(""); }

using test::occurrences;

TEST(SetNumberingXml, CreatesThePartOnceBesideTheMainPart) {
    // Each relationships text is paired with the id the new relationship should get. When only
    // rId2 is taken the answer is rId1, so the id is neither the highest plus one nor the count
    // plus one; with rId1 and rId2 taken it is rId3.
    const std::pair<std::string, std::string> cases[] = {
        {"", "rId1"},
        {numbering_rels_part(numbering_relationship("rId2", "styles", "styles.xml")), "rId1"},
        {numbering_rels_part(numbering_relationship("rId1", "styles", "styles.xml") + numbering_relationship("rId2", "settings", "s.xml")), "rId3"},
    };
    for (const auto& [rels, id] : cases) {
        Package package = numbering_package_with(rels);
        const std::size_t names_before = package.names().size();
        ASSERT_TRUE(set_numbering_xml(package, "first")) << rels;

        EXPECT_EQ(numbering_part_name(package), "word/numbering.xml");
        EXPECT_EQ(numbering_xml(package), "first");
        // The numbering part adds one name, and the main part's relationships add a second when
        // the package had none.
        EXPECT_EQ(package.names().size(), names_before + 1 + (rels.empty() ? 1 : 0)) << rels;
        EXPECT_EQ(std::ranges::count(package.names(), "word/numbering.xml"), 1);
        EXPECT_FALSE(package.has_part("voru/numbering.xml"));

        const std::string rels_after = text(package, main_rels);
        // The exact count guards against a second numbering relationship being added, which a
        // search for the first one would not notice.
        EXPECT_EQ(occurrences(rels_after, numbering_type), 1u) << rels_after;
        const auto added = test::first_relationship_of_type(rels_after, "numbering");
        ASSERT_TRUE(added);
        EXPECT_EQ(added->id, id);
        EXPECT_EQ(added->target, "numbering.xml");
        const std::string types_after = text(package, "[Content_Types].xml");
        // Including the closing Types tag in the searched text proves that the new entry is the
        // last child, with nothing after it.
        EXPECT_EQ(occurrences(types_after,
                              "<Override PartName=\"/word/numbering.xml\" ContentType=\"application/"
                              "vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml\"/></Types>"),
                  1u)
            << types_after;

        // Storing again replaces the text and adds nothing else.
        const std::vector<std::string> names = package.names();
        ASSERT_TRUE(set_numbering_xml(package, "second"));
        EXPECT_EQ(numbering_xml(package), "second");
        EXPECT_EQ(package.names(), names);
        EXPECT_EQ(text(package, main_rels), rels_after);
        EXPECT_EQ(text(package, "[Content_Types].xml"), types_after);
    }
}

TEST(SetNumberingXml, ExistingPartIsReplacedInPlace) {
    auto package = Package::from_bytes(test::read_test_file("lists.docx"));
    ASSERT_TRUE(package);
    const std::string rels = text(*package, main_rels);
    const std::string types = text(*package, "[Content_Types].xml");
    ASSERT_TRUE(set_numbering_xml(*package, empty_numbering_document));
    // The package lists one changed part, the numbering part itself. The relationships and content
    // types already covered it, so they are neither rewritten nor listed.
    EXPECT_EQ(package->overrides().size(), 1u);
    EXPECT_EQ(package->overrides()[0].name, "word/numbering.xml");
    EXPECT_EQ(text(*package, main_rels), rels);
    EXPECT_EQ(text(*package, "[Content_Types].xml"), types);
    EXPECT_TRUE(numbering(*package).empty());
}

TEST(SetNumberingXml, RelationshipToAMissingPartGetsItsContentType) {
    // The relationship exists but the part it names does not. The store must follow that target,
    // resolved against word/, instead of creating word/numbering.xml and relating it a second
    // time.
    Package package = numbering_package_with(numbering_rels_part(numbering_relationship("rId4", "numbering", "lists/n.xml")));
    ASSERT_TRUE(set_numbering_xml(package, "x"));
    EXPECT_EQ(text(package, "word/lists/n.xml"), "x");
    EXPECT_EQ(occurrences(text(package, main_rels), numbering_type), 1u);
    EXPECT_EQ(occurrences(text(package, "[Content_Types].xml"), "PartName=\"/word/lists/n.xml\""), 1u);
}

TEST(SetNumberingXml, DamagedRelationshipsAreRefusedWithoutAChange) {
    // The relationships part is present but has the wrong root element, which must be told apart
    // from a package that has none, where the store creates one.
    Package package = numbering_package_with("<NotRelationships/>");
    const auto result = set_numbering_xml(package, "x");
    ASSERT_FALSE(result);
    EXPECT_FALSE(result.error().empty());
    // No changed part is recorded, so the refusal came before anything was written, and reading
    // the numbering still gives empty text.
    EXPECT_TRUE(package.overrides().empty());
    EXPECT_EQ(numbering_xml(package), "");
}

TEST(SetNumberingXml, NeverReplacesAPartThatIsNotItsOwnOrDoesNotRead) {
    // lists.docx relates word/numbering.xml; each case aims that relationship elsewhere
    // or damages the part, and the part it points at must come through untouched.
    const std::string rels = text(*Package::from_bytes(test::read_test_file("lists.docx")), main_rels);
    // Builds a replacement for the main part's relationships, as a pair of part name and text,
    // with only the numbering target changed.
    const auto aimed_at = [&](std::string_view target) {
        std::string changed = rels;
        const std::size_t at = changed.find("Target=\"numbering.xml\"");
        // The offset 8 skips past the opening quote of the attribute, and 13 is the length of
        // "numbering.xml", so the closing quote stays in place.
        changed.replace(at + 8, 13, target);
        return std::pair{main_rels, changed};
    };
    std::string damaged = text(*Package::from_bytes(test::read_test_file("lists.docx")), "word/numbering.xml");
    // The byte 0xFF cannot occur in UTF-8, so the part no longer decodes as text. The blank in the
    // search keeps it from matching w:abstractNumId.
    damaged[damaged.find("w:abstractNum ")] = '\xFF';
    const struct {
        std::pair<std::string, std::string> change;
        std::string kept;  // the part the numbering relationship now reaches
    } cases[] = {
        {aimed_at("styles.xml"), "word/styles.xml"},
        {aimed_at("_rels/document.xml.rels"), main_rels},
        {{"word/numbering.xml", damaged}, "word/numbering.xml"},
    };
    for (const auto& c : cases) {
        Package package = test::fixture_with("lists.docx", {c.change});
        // Bytes are compared instead of text because one of the parts is deliberately not valid
        // UTF-8.
        const std::vector<std::uint8_t> before = package.read_part_bytes(c.kept).value();
        const auto result = set_numbering_xml(package, empty_numbering_document);
        ASSERT_FALSE(result) << c.kept;
        // The error has to name the part that was refused, so a caller can tell which one stood in
        // the way.
        EXPECT_NE(result.error().find(c.kept), std::string::npos) << result.error();
        EXPECT_TRUE(package.overrides().empty()) << c.kept;
        EXPECT_EQ(package.read_part_bytes(c.kept).value(), before) << c.kept;
    }
}

TEST(EmptyNumberingDocument, DeclaresTheFixtureNamespaces) {
    // Pins the exact length, including the carriage return and line feed after the XML
    // declaration, so any edit to the constant shows up here.
    EXPECT_EQ(empty_numbering_document.size(), 1289u);
    EXPECT_TRUE(empty_numbering_document.starts_with(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<w:numbering xmlns:wpc="));
    EXPECT_TRUE(empty_numbering_document.ends_with(" mc:Ignorable=\"w14 w15 w16se wp14\"></w:numbering>"));
    // The root element ends exactly where the text does, so no stray characters follow it.
    EXPECT_EQ(find_numbering_root(empty_numbering_document)->end, empty_numbering_document.size());
    EXPECT_TRUE(parse_numbering(empty_numbering_document).empty());

    // Every declaration on the fixture's numbering root binds the same URI here.
    const auto package = Package::from_bytes(test::read_test_file("lists.docx"));
    ASSERT_TRUE(package);
    const std::string fixture = numbering_xml(*package);
    // The search for the closing bracket starts at the root's name, which skips the one that ends
    // the XML declaration. The view points into the fixture string, which has to stay alive
    // through the loop.
    const std::string_view root = std::string_view(fixture).substr(0, fixture.find('>', fixture.find("<w:numbering")));
    std::size_t declarations = 0;
    for (std::size_t at = root.find(" xmlns:"); at != std::string_view::npos; at = root.find(" xmlns:", at + 1)) {
        // The inner search finds the opening quote of the value, and the outer one, starting just
        // after it, finds the closing quote.
        const std::size_t end = root.find('"', root.find('"', at) + 1);
        // The piece runs from the leading blank to the closing quote, so prefix and URI must match
        // together; the same URI under another prefix would not do.
        const std::string_view declaration = root.substr(at, end + 1 - at);
        EXPECT_NE(empty_numbering_document.find(declaration), std::string_view::npos) << declaration;
        ++declarations;
    }
    // Without this count the loop would pass even if it found no declarations at all.
    EXPECT_EQ(declarations, 6u);
}

}  // namespace
}  // namespace docx
