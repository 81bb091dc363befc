/*
 * Checks recognition, editing and comparison of text controls on hand-built w:sdt strings.
 * `control` wraps properties and content into one control, and the run constants fill it. Tables
 * drive the tests: the first lists what counts as a text control, the second gives edits with the
 * exact XML and caret they must produce, and the third pairs up blocks that must or must not
 * become equal once the values of the form are taken out.
 */
#include "docx/document/text_controls.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace docx {
namespace {

// The content gets a start and an end tag even when it is empty, so the cases that need
// `<w:sdtContent/>` spell that form out themselves.
std::string control(std::string_view properties, std::string_view content) {
    return "<w:sdt><w:sdtPr>" + std::string(properties) + "</w:sdtPr><w:sdtContent>" + std::string(content) +
           "</w:sdtContent></w:sdt>";
}

// Joined with kPlain this reads "Ann Lee": characters 0 to 3 are bold and 3 to 7 are not, so
// offset 3 is the seam between two formats.
constexpr std::string_view kBold = "<w:r><w:rPr><w:b/></w:rPr><w:t>Ann</w:t></w:r>";
constexpr std::string_view kPlain = R"(<w:r><w:t xml:space="preserve"> Lee</w:t></w:r>)";
// Carries direct italics beside the style, so that an edit can be seen to drop the style and keep
// the rest of the formatting.
constexpr std::string_view kPlaceholder =
    R"(<w:r><w:rPr><w:rStyle w:val="PlaceholderText"/><w:i/></w:rPr><w:t>Click here</w:t></w:r>)";
constexpr std::string_view kTicked = R"(<w14:checkbox><w14:checked w14:val="1"/></w14:checkbox>)";

// Empty content counts as text, with or without w:sdtPr, since it can still be typed into. One
// child that is not a run, a field character, or markup after the control's end is enough to
// refuse it.
TEST(TextControls, OnlyControlsOfTextRunsAreText) {
    const std::string name = std::string(kBold) + std::string(kPlain);
    const struct {
        std::string xml;
        bool text;
    } cases[] = {
        {control(R"(<w:id w:val="1"/><w:text/>)", name), true},
        {control("", name), true},
        {control("<w:richText/>", ""), true},
        {"<w:sdt><w:sdtContent/></w:sdt>", true},
        {control(kTicked, "<w:r><w:t>x</w:t></w:r>"), false},
        {control("<w:dropDownList/>", name), false},
        {control("<w:date/>", name), false},
        {control("<w:text/>", "<w:proofErr/>" + name), false},
        {control("<w:text/>", R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r>)"), false},
        {control("<w:text/>", name) + "<w:r/>", false},
        {std::string(kBold), false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_text_control(c.xml), c.text) << c.xml;
}

// The range 2 to 5 crosses the seam: "Ann" keeps "An" and " Lee" keeps "ee", which no longer needs
// xml:space. Deleting 0 to 7 must leave one empty bold run, so that text typed next is bold again.
TEST(TextControls, EditsStayInTheContentAndKeepEachRunsFormatting) {
    const std::string name = control("<w:text/>", std::string(kBold) + std::string(kPlain));
    const std::string empty = control("<w:text/>", "");
    // The range 3 to 3 used on this control falls inside "Click here", yet the expected result has
    // the whole prompt gone.
    const std::string prompt = control(R"(<w:showingPlcHdr/><w:text/>)", kPlaceholder);
    const struct {
        std::string xml;
        std::size_t from, to;
        std::string_view text;
        std::optional<std::string> result;
        std::size_t caret;
    } cases[] = {
        // Typed text takes the formatting of the character before it.
        {name, 3, 3, "e", control("<w:text/>", R"(<w:r><w:rPr><w:b/></w:rPr><w:t>Anne</w:t></w:r>)" + std::string(kPlain)), 4},
        {name, 0, 0, "&", control("<w:text/>", R"(<w:r><w:rPr><w:b/></w:rPr><w:t>&amp;Ann</w:t></w:r>)" + std::string(kPlain)), 1},
        {name, 2, 5, "", control("<w:text/>", R"(<w:r><w:rPr><w:b/></w:rPr><w:t>An</w:t></w:r><w:r><w:t>ee</w:t></w:r>)"), 2},
        {name, 0, 7, "", control("<w:text/>", "<w:r><w:rPr><w:b/></w:rPr></w:r>"), 0},
        {empty, 0, 0, "Bo", control("<w:text/>", "<w:r><w:t>Bo</w:t></w:r>"), 2},
        {"<w:sdt><w:sdtContent/></w:sdt>", 0, 0, "Bo", "<w:sdt><w:sdtContent><w:r><w:t>Bo</w:t></w:r></w:sdtContent></w:sdt>", 2},
        // The placeholder goes whole, with its mark and its style.
        {prompt, 3, 3, "Bo", control("<w:text/>", "<w:r><w:rPr><w:i/></w:rPr><w:t>Bo</w:t></w:r>"), 2},
        {name, 3, 8, "x", std::nullopt, 0},
        {name, 3, 3, "a\nb", std::nullopt, 0},
        {control("<w:comboBox/>", kBold), 0, 0, "x", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const std::optional<ControlTextEdit> edit = replace_control_text(c.xml, c.from, c.to, c.text);
        ASSERT_EQ(edit.has_value(), c.result.has_value());
        // Both sides agree by now on whether there is an edit, so a missing one is an expected
        // refusal and the result below can be read.
        if (!edit) continue;
        EXPECT_EQ(edit->xml, *c.result);
        EXPECT_EQ(edit->caret, c.caret);
    }
}

TEST(TextControls, FormValuesAreTakenOutForComparing) {
    const std::string box = control(kTicked, "<w:r><w:t>☒</w:t></w:r>");
    const std::string unticked = control(R"(<w14:checkbox><w14:checked w14:val="0"/></w14:checkbox>)",
                                         "<w:r><w:t>☐</w:t></w:r>");
    // Ticked like `box`, but with a w14:checkedState of its own. That is a setting of the control
    // and not a filled-in value, so the two must stay different.
    const std::string restyled = control(R"(<w14:checkbox><w14:checked w14:val="1"/><w14:checkedState w14:val="2611"/></w14:checkbox>)",
                                         "<w:r><w:t>☑</w:t></w:r>");
    const std::string name = control("<w:text/>", kBold);
    const std::string prompt = control("<w:showingPlcHdr/><w:text/>", kPlaceholder);
    const std::string list = control("<w:dropDownList/>", kBold);
    // Puts ordinary text before the control, so that a change outside it can be told from a
    // filled-in value.
    const auto paragraph = [](const std::string& inside) { return "<w:p><w:r><w:t>a</w:t></w:r>" + inside + "</w:p>"; };
    const struct {
        std::string a, b;
        bool same;
    } cases[] = {
        {paragraph(box + name), paragraph(unticked + prompt), true},
        {paragraph(box), paragraph(restyled), false},
        {paragraph(control("<w:text/>", "")), paragraph("<w:sdt><w:sdtPr><w:text/></w:sdtPr><w:sdtContent/></w:sdt>"), true},
        {paragraph(name), paragraph(control("<w:text/><w:lock/>", kBold)), false},
        {paragraph(list), paragraph(control("<w:dropDownList/>", kPlain)), false},
        {paragraph(name), "<w:p><w:r><w:t>b</w:t></w:r>" + name + "</w:p>", false},
    };
    for (const auto& c : cases) EXPECT_EQ(without_form_values(c.a) == without_form_values(c.b), c.same) << c.a << c.b;
}

}  // namespace
}  // namespace docx
