/*
 * Checks how run formatting is applied, queried and cleared over part of a paragraph, addressed by
 * a block index and character offsets. A typical test builds a two-block body by hand, calls an
 * editing function on it, then compares the w:rPr text and the way the runs were split or joined.
 * Edits are tried with an empty style sheet and over a heading style, because switching something
 * off needs an explicit value where the style supplies it. The closing tests pass through a save,
 * so an edit must also hold in the written XML.
 */
#include "docx/format/run_format.hpp"

#include "docx/body/body.hpp"
#include "docx/document/document.hpp"
#include "docx/styles/run_toggle.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/styles/styles.hpp"
#include "docx/tests/body_test_support.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "docx/xml/utf8.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace docx {
namespace {

using test::runs_text;
using Change = RunFormatChange;

// An empty style sheet: with it, a run's own w:rPr alone decides what is bold or underlined, so
// switching off means removing the element.
const Styles kNoStyles;

// The default for rpr is empty text, which stands for a run with no w:rPr at all, not for an empty
// w:rPr element.
Run format_text_run(std::string text, std::string rpr = {}) {
    Run run;
    run.text = std::move(text);
    run.rpr = std::move(rpr);
    return run;
}

// Parsed from XML because its content is a drawing and not text. In the offsets of these tests the
// picture takes up one character, and its w:noProof lets a test see whether its properties were
// touched.
Run picture_run() {
    Run run = Run::from_xml(R"(<w:r><w:rPr><w:noProof/></w:rPr><w:drawing><pic:pic/></w:drawing></w:r>)");
    return run;
}

// A paragraph of these runs (in the given style, else with the given w:pPr), then a
// block that is no paragraph.
std::vector<BlockPtr> blocks_of(std::vector<Run> runs, std::optional<std::string> style = std::nullopt,
                                std::string ppr = {}) {
    Paragraph paragraph;
    paragraph.runs = std::move(runs);
    paragraph.ppr = std::move(ppr);
    // A given style replaces the given w:pPr. The paragraph is assembled by hand and not parsed,
    // so the style id has to be set both in the property text and in the field.
    if (style) {
        paragraph.ppr = R"(<w:pPr><w:pStyle w:val=")" + *style + R"("/></w:pPr>)";
        paragraph.style = style;
    }
    // Index 0 is the paragraph and index 1 the other block, so tests can aim at a non-paragraph
    // with 1 and past the end with a larger index.
    return {std::make_shared<Block>(Block{std::move(paragraph)}), std::make_shared<Block>(Block{ElementBlock{}})};
}

// The reference points into the current block. An edit may put a new block in its place, so call
// this again after each edit and do not keep the result across one.
const std::vector<Run>& runs(const std::vector<BlockPtr>& blocks) { return blocks.at(0)->paragraph()->runs; }

// A run's w:rPr after applying one change to the whole of a single run "abc".
std::string rpr_after(std::string rpr, const Change& change, const Styles& styles = kNoStyles,
                      std::optional<std::string> style = std::nullopt) {
    // The offsets 0 to 3 cover "abc" exactly, so nothing has to be split off and one run must
    // remain.
    auto blocks = blocks_of({format_text_run("abc", std::move(rpr))}, std::move(style));
    EXPECT_TRUE(apply_run_format(blocks, 0, 0, 3, change, styles));
    EXPECT_EQ(runs(blocks).size(), 1u);
    return runs(blocks).at(0).rpr.str();
}

// Wraps the children in a w:rPr element. For a run whose last property was removed, compare with
// "" and not with rpr(""), which would give an empty element.
std::string rpr(std::string_view children) {
    std::string text = "<w:rPr>";
    text.append(children).append("</w:rPr>");
    return text;
}

TEST(ApplyRunFormat, TogglesWriteAndRemoveTheirElement) {
    struct Case {
        std::string before;
        RunToggle toggle;
        bool on;
        std::string after;
    };
    // Single and double underline share the w:u element, and superscript and subscript share
    // w:vertAlign. Switching one on therefore replaces the other's value and never adds a second
    // element.
    const std::string single = R"(<w:u w:val="single"/>)";
    const std::string dbl = R"(<w:u w:val="double"/>)";
    const std::string sup = R"(<w:vertAlign w:val="superscript"/>)";
    const std::string sub = R"(<w:vertAlign w:val="subscript"/>)";
    // Switching off removes an element if it holds the value the toggle stands for: subscript off
    // leaves a superscript run as it is, while underline off also removes a double underline. When
    // the last child goes, the whole w:rPr goes with it. An explicit w:val="0" is rewritten as the
    // bare element when bold is switched on.
    for (const Case& c : {
             Case{"", RunToggle::Bold, true, rpr("<w:b/>")},
             Case{rpr(R"(<w:b w:val="0"/>)"), RunToggle::Bold, true, rpr("<w:b/>")},
             Case{rpr("<w:b/><w:i/>"), RunToggle::Bold, false, rpr("<w:i/>")},
             Case{rpr("<w:b/>"), RunToggle::Bold, false, ""},
             // New children land in schema order among the others.
             Case{rpr(R"(<w:rFonts w:ascii="A"/><w:sz w:val="20"/>)"), RunToggle::Italic, true,
                  rpr(R"(<w:rFonts w:ascii="A"/><w:i/><w:sz w:val="20"/>)")},
             Case{rpr(R"(<w:b/><w:sz w:val="20"/>)"), RunToggle::Strike, true,
                  rpr(R"(<w:b/><w:strike/><w:sz w:val="20"/>)")},
             // A double underline already counts as underlined.
             Case{rpr(dbl), RunToggle::Underline, true, rpr(dbl)},
             Case{rpr(single), RunToggle::DoubleUnderline, true, rpr(dbl)},
             Case{rpr(dbl), RunToggle::Underline, false, ""},
             Case{rpr(sub), RunToggle::Superscript, true, rpr(sup)},
             Case{rpr(sup), RunToggle::Subscript, false, rpr(sup)},
             Case{rpr(sup), RunToggle::Superscript, false, ""},
         }) {
        SCOPED_TRACE(c.before + " toggle " + std::to_string(static_cast<int>(c.toggle)) + (c.on ? " on" : " off"));
        EXPECT_EQ(rpr_after(c.before, Change{Change::Toggle{c.toggle, c.on}}), c.after);
    }
}

TEST(ApplyRunFormat, BoldOverMixedRunsTouchesOnlyThePlainOnesAndJoins) {
    // The runs cover offsets 0 to 2, 2 to 4 and 4 to 6, and just the middle one lacks bold.
    auto blocks = blocks_of({format_text_run("ab", rpr("<w:b/>")), format_text_run("cd"), format_text_run("ef", rpr("<w:b/>"))});
    ASSERT_TRUE(apply_run_format(blocks, 0, 0, 6, Change{Change::Toggle{RunToggle::Bold, true}}, kNoStyles));
    // Once "cd" is bold, all three runs have equal properties, and neighbours that are equal are
    // joined into one.
    ASSERT_EQ(runs(blocks).size(), 1u);
    EXPECT_EQ(runs(blocks)[0].text, "abcdef");
    EXPECT_EQ(runs(blocks)[0].rpr, rpr("<w:b/>"));
}

TEST(ApplyRunFormat, SplitsAtTheEdgesAndKeepsTheRevisionWrapper) {
    // Held through a shared pointer, so the comparison further down asks that each piece refer to
    // the same wrapper object, not just to equal text.
    auto wrapper = std::make_shared<const std::string>(R"(<w:ins w:id="1" w:author="A">)");
    // The qualified name is needed inside a TEST body: the body is a member of a class derived
    // from testing::Test, whose own member called Run would hide the type.
    docx::Run run = format_text_run("Hello");
    run.start_tag = R"(<w:r w:rsidR="7">)";
    run.wrapper = wrapper;
    auto blocks = blocks_of({run});
    // Offsets 1 to 3 of "Hello" select "el", so the run is cut twice, into "H", "el" and "lo".
    ASSERT_TRUE(apply_run_format(blocks, 0, 1, 3, Change{Change::Toggle{RunToggle::Italic, true}}, kNoStyles));
    EXPECT_EQ(runs_text(runs(blocks)), "|H|el|lo|");
    // A piece without the wrapper would fall out of its tracked insertion, so all three must carry
    // it, along with the original start tag. The format change itself is not recorded as a tracked
    // one, hence no rPrChange.
    for (const docx::Run& piece : runs(blocks)) {
        EXPECT_EQ(piece.wrapper, wrapper);
        EXPECT_EQ(piece.start_tag, R"(<w:r w:rsidR="7">)");
        EXPECT_EQ(piece.rpr.find("rPrChange"), std::string::npos);
    }
    EXPECT_EQ(runs(blocks)[1].rpr, rpr("<w:i/>"));
    EXPECT_EQ(runs(blocks)[0].rpr, "");
}

TEST(ApplyRunFormat, SizesAreClampedAndWrittenInHalfPoints) {
    // The written number is twice the points, rounded and kept within 2 to 3276. So 10.5 gives 21,
    // 11.25 gives 22.5 and rounds up to 23, 0.2 and -4 are raised to 2, and 2000 would be 4000 but
    // stops at 3276.
    for (const auto& [points, half] :
         {std::pair{10.5F, "21"}, {0.2F, "2"}, {2000.0F, "3276"}, {11.25F, "23"}, {-4.0F, "2"}}) {
        SCOPED_TRACE(points);
        // The size is written twice with the same number, since w:szCs holds the size for complex
        // scripts and would otherwise differ from w:sz.
        EXPECT_EQ(rpr_after("", Change{Change::Size{points}}),
                  rpr(std::string(R"(<w:sz w:val=")") + half + R"("/><w:szCs w:val=")" + half + R"("/>)"));
    }
    // Both children are replaced in place.
    EXPECT_EQ(rpr_after(rpr(R"(<w:sz w:val="40"/><w:szCs w:val="40"/><w:u w:val="single"/>)"), Change{Change::Size{9}}),
              rpr(R"(<w:sz w:val="18"/><w:szCs w:val="18"/><w:u w:val="single"/>)"));
}

TEST(ApplyRunFormat, ColourIsNormalizedOrRemoved) {
    // Leading # signs are dropped and the hex digits are put in upper case. The new element lands
    // after w:b, its place in the schema order.
    EXPECT_EQ(rpr_after(rpr("<w:b/>"), Change{Change::Colour{"##ff00aa"}}), rpr(R"(<w:b/><w:color w:val="FF00AA"/>)"));
    // The word "auto" is accepted as it stands beside six hex digits; the refusal test shows that
    // "Auto" is not.
    EXPECT_EQ(rpr_after("", Change{Change::Colour{"auto"}}), rpr(R"(<w:color w:val="auto"/>)"));
    // No colour means removing the element here, as no style supplies one. Over a coloured style
    // the same change writes "auto" instead.
    EXPECT_EQ(rpr_after(rpr(R"(<w:b/><w:color w:val="123456"/>)"), Change{Change::Colour{std::nullopt}}),
              rpr("<w:b/>"));
}

TEST(ApplyRunFormat, HighlightFromTheClosedListOrRemoved) {
    EXPECT_EQ(rpr_after("", Change{Change::Highlight{"darkGray"}}), rpr(R"(<w:highlight w:val="darkGray"/>)"));
    // The highlight was the last child, so the result is empty text and not an empty w:rPr
    // element.
    EXPECT_EQ(rpr_after(rpr(R"(<w:highlight w:val="yellow"/>)"), Change{Change::Highlight{std::nullopt}}), "");
}

TEST(ApplyRunFormat, FontIsEscapedAndReplacesThemeFonts) {
    // Theme attributes take precedence over plain font names, so a new name would have no visible
    // effect while asciiTheme, hAnsiTheme or cstheme remained.
    const std::string before =
        rpr(R"(<w:rFonts w:asciiTheme="minorHAnsi" w:eastAsia="MS" w:hAnsiTheme="minorHAnsi" w:cstheme="minorBidi"/>)"
            R"(<w:b/>)");
    // The three theme attributes give way to ascii, hAnsi and cs with the new name. The eastAsia
    // font is not part of the change and stays, ahead of the new attributes.
    const std::string after = rpr_after(before, Change{Change::Font{"A & B>C"}});
    EXPECT_EQ(after, rpr(R"(<w:rFonts w:eastAsia="MS" w:ascii="A &amp; B&gt;C" w:hAnsi="A &amp; B&gt;C" )"
                         R"(w:cs="A &amp; B&gt;C"/><w:b/>)"));
    // The text helpers still see the run's other children after such a name.
    EXPECT_EQ(rpr_after(after, Change{Change::Toggle{RunToggle::Bold, false}}),
              rpr(R"(<w:rFonts w:eastAsia="MS" w:ascii="A &amp; B&gt;C" w:hAnsi="A &amp; B&gt;C" )"
                  R"(w:cs="A &amp; B&gt;C"/>)"));
}

TEST(ApplyRunFormat, PropertySetsOrRemovesANamedChild) {
    // An absent child is inserted by schema order, here between w:b and w:sz, and not at the end.
    EXPECT_EQ(rpr_after(rpr(R"(<w:b/><w:sz w:val="20"/>)"), Change{Change::Property{"w:caps", "<w:caps/>"}}),
              rpr(R"(<w:b/><w:caps/><w:sz w:val="20"/>)"));
    // A child that is already present is replaced and not doubled.
    EXPECT_EQ(rpr_after(rpr(R"(<w:spacing w:val="20"/>)"),
                        Change{Change::Property{"w:spacing", R"(<w:spacing w:val="-10"/>)"}}),
              rpr(R"(<w:spacing w:val="-10"/>)"));
    EXPECT_EQ(rpr_after(rpr("<w:b/><w:vanish/>"), Change{Change::Property{"w:vanish", std::nullopt}}), rpr("<w:b/>"));
}

TEST(ApplyRunFormat, RefusesValuesThatWouldInjectMarkup) {
    // The first group holds values that close the attribute, have the wrong length or case, or are
    // not in the highlight list. NaN needs its own check because it compares false with both
    // limits of a range. The property entries cover an unknown name, markup inside the name, an
    // unclosed element, a different element than named, a second sibling, a raw > in a value, a
    // comment, an entity, a repeated attribute and a processing instruction.
    const std::vector<Change> refused = {
        Change{Change::Colour{R"(FF0000"/><w:vanish/><w:x a=")"}},
        Change{Change::Colour{"12345"}},
        Change{Change::Colour{"Auto"}},
        Change{Change::Highlight{R"(yellow"/><w:vanish/><w:x a=")"}},
        Change{Change::Highlight{"orange"}},
        Change{Change::Size{std::nanf("")}},
        Change{Change::Property{"w:bogus", "<w:bogus/>"}},
        Change{Change::Property{"w:rPr><w:vanish/", std::nullopt}},
        Change{Change::Property{"w:caps", "<w:caps>"}},
        Change{Change::Property{"w:caps", "<w:b/>"}},
        Change{Change::Property{"w:caps", "<w:caps/><w:vanish/>"}},
        Change{Change::Property{"w:caps", R"(<w:caps w:val="a>b"/>)"}},
        Change{Change::Property{"w:caps", "<w:caps/><!-- x -->"}},
        Change{Change::Property{"w:caps", "<w:caps>&ext;</w:caps>"}},
        Change{Change::Property{"w:caps", "<w:caps w:val=\"1\" w:val=\"2\"/>"}},
        Change{Change::Property{"w:caps", "<?x y?><w:caps/>"}},
    };
    for (std::size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(i);
        auto blocks = blocks_of({format_text_run("abc", rpr("<w:b/>"))});
        // Holding a second pointer makes the block shared, so an edit that got under way would
        // have to swap in a copy and the comparison below would notice.
        const BlockPtr before = blocks[0];
        const auto result = apply_run_format(blocks, 0, 0, 3, refused[i], kNoStyles);
        // Stop here if the change was accepted, since the error text may be read just for a failed
        // result.
        ASSERT_FALSE(result);
        EXPECT_FALSE(result.error().empty());
        EXPECT_EQ(blocks[0], before);
        // Equal pointers alone would not reveal a change made inside the block, so the contents
        // are checked as well.
        EXPECT_EQ(runs(blocks)[0].rpr, rpr("<w:b/>"));
    }
}

TEST(ApplyRunFormat, PictureRunsAreNeverChanged) {
    // A range that starts inside the picture begins after it.
    auto blocks = blocks_of({format_text_run("ab"), picture_run(), format_text_run("cd")});
    // "ab" covers 0 to 2, the picture 2 to 3 and "cd" 3 to 5. The range 2 to 4 therefore takes in
    // the picture and "c", and only "c" becomes bold.
    ASSERT_TRUE(apply_run_format(blocks, 0, 2, 4, Change{Change::Toggle{RunToggle::Bold, true}}, kNoStyles));
    // The three bytes are U+FFFC in UTF-8, the object replacement character, which stands for the
    // picture in the listing.
    ASSERT_EQ(runs_text(runs(blocks)), "|ab|{\xEF\xBF\xBC}|c|d|");
    EXPECT_EQ(runs(blocks)[1].rpr, rpr("<w:noProof/>"));
    EXPECT_EQ(runs(blocks)[2].rpr, rpr("<w:b/>"));
    EXPECT_EQ(runs(blocks)[3].rpr, "");
}

TEST(ApplyRunFormat, OtherBlocksAndEmptyRangesChangeNothing) {
    auto blocks = blocks_of({format_text_run("abc")});
    // This copies the block pointers, not the blocks, so equality afterwards means that no block
    // was replaced.
    const auto before = blocks;
    const Change bold{Change::Toggle{RunToggle::Bold, true}};
    // An empty range, a reversed one, a block that is no paragraph and an index past the end all
    // count as success with nothing to do, not as errors.
    EXPECT_TRUE(apply_run_format(blocks, 0, 2, 2, bold, kNoStyles));
    EXPECT_TRUE(apply_run_format(blocks, 0, 3, 1, bold, kNoStyles));
    EXPECT_TRUE(apply_run_format(blocks, 1, 0, 3, bold, kNoStyles));
    EXPECT_TRUE(apply_run_format(blocks, 5, 0, 3, bold, kNoStyles));
    EXPECT_EQ(blocks, before);
    EXPECT_EQ(runs(blocks)[0].rpr, "");
}

TEST(ApplyRunFormat, ASharedBlockIsCopiedBeforeTheChange) {
    auto blocks = blocks_of({format_text_run("abc")});
    // A second owner of the block, as a caller would hold to keep an earlier state.
    const BlockPtr snapshot = blocks[0];
    ASSERT_TRUE(apply_run_format(blocks, 0, 0, 3, Change{Change::Toggle{RunToggle::Bold, true}}, kNoStyles));
    // The edited paragraph must live in a new block, while the snapshot still shows the old,
    // unformatted run.
    EXPECT_NE(blocks[0], snapshot);
    EXPECT_EQ(snapshot->paragraph()->runs[0].rpr, "");
    EXPECT_EQ(runs(blocks)[0].rpr, rpr("<w:b/>"));
}

// A heading style that is bold, underlined, coloured and highlighted.
const Styles& heading_styles() {
    // Parsed on the first call and kept until the program ends, so handing out a reference is
    // fine. The style sets one value for each property that the tests below switch off.
    static const Styles styles = Styles::parse(
        R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:rPr><w:b/><w:color w:val="2F5496"/>)"
        R"(<w:highlight w:val="yellow"/><w:u w:val="double"/><w:vertAlign w:val="superscript"/></w:rPr></w:style>)"
        R"(</w:styles>)");
    return styles;
}

TEST(ApplyRunFormat, SwitchesOffWhatTheParagraphStyleGives) {
    struct Case {
        std::string before;
        Change change;
        std::string after;
    };
    // Removing the run's own element would let the style show through again, so an explicit off
    // value is written: "0", "none", "baseline" or "auto". The second case shows it: dropping the
    // run's <w:b/> would leave the heading bold, so it becomes w:val="0".
    for (const Case& c : {
             Case{"", Change{Change::Toggle{RunToggle::Bold, false}}, rpr(R"(<w:b w:val="0"/>)")},
             Case{rpr("<w:b/>"), Change{Change::Toggle{RunToggle::Bold, false}}, rpr(R"(<w:b w:val="0"/>)")},
             Case{"", Change{Change::Toggle{RunToggle::Underline, false}}, rpr(R"(<w:u w:val="none"/>)")},
             // The style's double underline goes whole: there is no "single" to fall back to.
             Case{"", Change{Change::Toggle{RunToggle::DoubleUnderline, false}}, rpr(R"(<w:u w:val="none"/>)")},
             Case{"", Change{Change::Toggle{RunToggle::Superscript, false}}, rpr(R"(<w:vertAlign w:val="baseline"/>)")},
             Case{"", Change{Change::Colour{std::nullopt}}, rpr(R"(<w:color w:val="auto"/>)")},
             Case{"", Change{Change::Highlight{std::nullopt}}, rpr(R"(<w:highlight w:val="none"/>)")},
             // Already bold through the style: nothing to write.
             Case{"", Change{Change::Toggle{RunToggle::Bold, true}}, ""},
             Case{rpr(R"(<w:b w:val="0"/>)"), Change{Change::Toggle{RunToggle::Bold, true}}, rpr("<w:b/>")},
         }) {
        SCOPED_TRACE(c.before + " -> " + c.after);
        const std::string after = rpr_after(c.before, c.change, heading_styles(), "Heading1");
        EXPECT_EQ(after, c.after);
    }
    // What was written is what shows.
    const RunProps shown =
        resolve_run_props(heading_styles(), "Heading1",
                          rpr_after("", Change{Change::Toggle{RunToggle::Bold, false}}, heading_styles(), "Heading1"));
    // The resolver has to read the written w:val="0" as off and let it win over the style's w:b.
    EXPECT_FALSE(shown.bold);
}

TEST(RangeHasRunFormat, AllOverlappingRunsMustHaveIt) {
    auto blocks = blocks_of({format_text_run("ab", rpr("<w:b/>")), format_text_run("cd"), format_text_run("ef", rpr("<w:b/>"))});
    struct Case {
        std::size_t start;
        std::size_t end;
        bool bold;
    };
    // The range 1 to 3 touches the bold "b" and the plain "c", so it fails. From 6 to 9 there is
    // no run at all, which counts as false and not as trivially true. A caret at 2 follows the
    // bold "b", one at 3 follows the plain "c". The reversed range 5 to 1 is judged like a caret.
    for (const Case& c : {Case{0, 6, false}, Case{0, 2, true}, Case{1, 2, true}, Case{1, 3, false}, Case{4, 6, true},
                          Case{2, 4, false}, Case{6, 9, false},
                          // A caret judges the character before it; at the start, the first run.
                          Case{2, 2, true}, Case{3, 3, false}, Case{0, 0, true}, Case{5, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        EXPECT_EQ(range_has_run_format(blocks, 0, c.start, c.end, RunToggle::Bold, kNoStyles), c.bold);
    }
    // A block that is no paragraph and an index past the end have no runs to ask, so the answer is
    // false.
    EXPECT_FALSE(range_has_run_format(blocks, 1, 0, 1, RunToggle::Bold, kNoStyles));
    EXPECT_FALSE(range_has_run_format(blocks, 7, 0, 1, RunToggle::Bold, kNoStyles));
}

TEST(RangeHasRunFormat, ReadsTheEffectiveFormatting) {
    // Both runs take bold from the heading style, but "cd" switches it off itself, so a range over
    // both is not bold throughout.
    auto blocks = blocks_of({format_text_run("ab"), format_text_run("cd", rpr(R"(<w:b w:val="0"/>)"))}, "Heading1");
    EXPECT_TRUE(range_has_run_format(blocks, 0, 0, 2, RunToggle::Bold, heading_styles()));
    EXPECT_TRUE(range_has_run_format(blocks, 0, 1, 1, RunToggle::DoubleUnderline, heading_styles()));
    EXPECT_FALSE(range_has_run_format(blocks, 0, 0, 4, RunToggle::Bold, heading_styles()));
    // The paragraph still names Heading1, but the empty style sheet does not define it, and the
    // run itself says nothing about bold.
    EXPECT_FALSE(range_has_run_format(blocks, 0, 0, 2, RunToggle::Bold, kNoStyles));
}

TEST(SetRunProperties, GivesEveryTextRunOfTheRangeThatText) {
    auto blocks = blocks_of({format_text_run("ab", rpr("<w:i/>")), picture_run(), format_text_run("cd", rpr("<w:b/>"))});
    // Offsets 1 to 5 cover "b", the picture and "cd". The given text replaces the old properties
    // as a whole, so the former italic and bold are gone, and the picture keeps its own.
    set_run_properties(blocks, 0, 1, 5, rpr("<w:caps/>"));
    EXPECT_EQ(runs_text(runs(blocks)), "|a|b|{\xEF\xBF\xBC}|cd|");
    EXPECT_EQ(runs(blocks)[1].rpr, rpr("<w:caps/>"));
    EXPECT_EQ(runs(blocks)[2].rpr, rpr("<w:noProof/>"));
    EXPECT_EQ(runs(blocks)[3].rpr, rpr("<w:caps/>"));

    // Empty text takes the properties away. "a" already lost its italic to the same call, so it
    // equals "b" again and the two are joined.
    set_run_properties(blocks, 0, 0, 2, "");
    EXPECT_EQ(runs_text(runs(blocks)), "|ab|{\xEF\xBF\xBC}|cd|");
    EXPECT_EQ(runs(blocks)[0].rpr, "");
}

TEST(ClearDirectFormatting, KeepsStyleListAndSectionBreak) {
    struct Case {
        std::string ppr;
        std::string after;
    };
    // A section break sits inside the w:pPr of the section's last paragraph; dropping it along
    // with the formatting would merge two sections.
    const std::string keep = R"(<w:pStyle w:val="H"/><w:numPr><w:numId w:val="1"/></w:numPr>)";
    // Spacing, alignment, indents and the paragraph mark's own w:rPr go, while the style and list
    // link stay. If no child is left, the whole w:pPr becomes empty text.
    for (const Case& c : {
             Case{R"(<w:pPr><w:pStyle w:val="H"/><w:spacing w:after="0"/><w:jc w:val="center"/></w:pPr>)",
                  R"(<w:pPr><w:pStyle w:val="H"/></w:pPr>)"},
             Case{R"(<w:pPr><w:jc w:val="center"/></w:pPr>)", ""},
             Case{
                 "<w:pPr>" + keep + R"(<w:ind w:left="5"/><w:rPr><w:b/></w:rPr><w:sectPr><w:type/></w:sectPr></w:pPr>)",
                 "<w:pPr>" + keep + "<w:sectPr><w:type/></w:sectPr></w:pPr>"},
             // Children the order table does not name are not touched.
             Case{R"(<w:pPr><w:keepNext/><w14:foo/></w:pPr>)", R"(<w:pPr><w14:foo/></w:pPr>)"},
             Case{"", ""},
         }) {
        SCOPED_TRACE(c.ppr);
        auto blocks = blocks_of({format_text_run("abc", rpr("<w:b/>"))}, std::nullopt, c.ppr);
        // An empty range clears only the paragraph's properties.
        clear_direct_formatting(blocks, 0, 1, 1);
        EXPECT_EQ(blocks[0]->paragraph()->ppr, c.after);
        // The caret at offset 1 lies inside the bold run, yet the run is neither split nor
        // cleared.
        EXPECT_EQ(runs(blocks)[0].rpr, rpr("<w:b/>"));
    }
}

TEST(ClearDirectFormatting, PlainRunsInTheRange) {
    docx::Run run = format_text_run("abcd", rpr("<w:b/>"));
    run.start_tag = R"(<w:r w:rsidR="1">)";
    auto blocks = blocks_of({run, picture_run()});
    // "abcd" covers 0 to 4 and the picture 4 to 5, so the range takes in "cd" and the picture. The
    // cut at 2 leaves "ab" bold.
    clear_direct_formatting(blocks, 0, 2, 5);
    ASSERT_EQ(runs_text(runs(blocks)), "|ab|cd|{\xEF\xBF\xBC}|");
    EXPECT_EQ(runs(blocks)[0].rpr, rpr("<w:b/>"));
    EXPECT_EQ(runs(blocks)[1].rpr, "");
    // Clearing also resets the start tag and so drops its attributes, whereas applying a format
    // keeps them.
    EXPECT_EQ(runs(blocks)[1].start_tag, "<w:r>");
    EXPECT_EQ(runs(blocks)[2].rpr, rpr("<w:noProof/>"));
}

TEST(ApplyRunFormat, EditedParagraphSurvivesASave) {
    Body body = test::body_of(R"(<w:p><w:r><w:t>Hello world</w:t></w:r></w:p>)");
    // The name holds each character that needs escaping in a quoted attribute. Written raw, it
    // would break the saved XML.
    ASSERT_TRUE(apply_run_format(body.blocks, 0, 0, 5, Change{Change::Font{R"(Q"<>&)"}}, kNoStyles));
    // The first change already split off "Hello", so this one finds a run that fits the range, and
    // the new w:b goes after w:rFonts.
    ASSERT_TRUE(apply_run_format(body.blocks, 0, 0, 5, Change{Change::Toggle{RunToggle::Bold, true}}, kNoStyles));
    const Body again = test::reparsed(body);
    EXPECT_EQ(test::runs_of(again, 0), "|Hello| world|");
    // A run keeps its properties as XML text, so the name is still in escaped form after reading
    // the body again.
    EXPECT_EQ(test::paragraph_of(again, 0).runs[0].rpr,
              rpr(R"(<w:rFonts w:ascii="Q&quot;&lt;&gt;&amp;" w:hAnsi="Q&quot;&lt;&gt;&amp;" )"
                  R"(w:cs="Q&quot;&lt;&gt;&amp;"/><w:b/>)"));
}

// Bold switched off on a heading that is bold through its style stays off for anyone
// who reads the saved file: the run says so itself.
TEST(ApplyRunFormat, BoldOffOverAStyleSurvivesASave) {
    auto document = Document::open(test::read_test_file("plain.docx"));
    ASSERT_TRUE(document);
    const Paragraph* heading = document->body.blocks.at(0)->paragraph();
    ASSERT_TRUE(heading && heading->style == "Heading1");
    // Makes sure that the heading really is bold beforehand; otherwise the checks at the end would
    // pass without proving anything.
    ASSERT_TRUE(resolve_run_props(document->styles, "Heading1", heading->runs.at(0).rpr).bold);
    // Offsets count characters, not bytes, so the length is summed with char_count and not with
    // the size of the text.
    std::size_t length = 0;
    for (const docx::Run& run : heading->runs) length += char_count(run.text);
    ASSERT_TRUE(apply_run_format(document->body.blocks, 0, 0, length,
                                 RunFormatChange{RunFormatChange::Toggle{RunToggle::Bold, false}}, document->styles));
    ASSERT_TRUE(document->save_to_bytes());
    // Fetched again because the edit may have replaced the block, which would leave the earlier
    // heading pointer pointing at the old one.
    const Paragraph* saved = document->body.blocks.at(0)->paragraph();
    ASSERT_TRUE(saved);
    // The explicit off element must be in the body's XML itself, so that a reader who applies the
    // heading style still sees bold switched off.
    EXPECT_NE(document->body.source().find(R"(<w:b w:val="0"/>)"), std::string::npos);
    for (const docx::Run& run : saved->runs)
        EXPECT_FALSE(resolve_run_props(document->styles, "Heading1", run.rpr).bold);
}

}  // namespace
}  // namespace docx
