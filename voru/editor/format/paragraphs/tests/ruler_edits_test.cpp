/*
 * Drags indent markers over small in-memory documents and compares the resulting w:ind element as
 * text, so attribute order counts as well as the values. Pointer positions are built from an
 * origin and a scale, which the drag has to undo before it writes twips. The remaining tests pin
 * the rounding and limits of the twip conversion, the single undo step for several paragraphs, and
 * the removal of one tab stop.
 */
#include "voru/editor/format/paragraphs/ruler_edits.hpp"

#include "voru/editor/tests/editor_test_support.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace voru {
namespace {

using test::body_place;
using test::editor_of;
using test::para;

constexpr float kScale = 1.3333334F;  // zoom 1
constexpr float kOrigin = 100.0F;

std::string indented_para(std::string_view text) {
    return R"(<w:p><w:pPr><w:ind w:left="720" w:firstLine="360"/></w:pPr><w:r><w:t>)" + std::string(text) +
           "</w:t></w:r></w:p>";
}

// Cuts out the first w:ind of the block, closing "/>" included, so a missing indent gives an empty
// string and fails the comparison.
std::string ind_of(const Editor& editor, std::size_t block) {
    const std::string xml = editor.document().body.block_xml(block);
    const std::size_t at = xml.find("<w:ind ");
    if (at == std::string::npos) return {};
    return xml.substr(at, xml.find("/>", at) + 2 - at);
}

TEST(RulerIndentDrag, WritesTwipsForEachMarker) {
    const RulerValues values{
        .left = 36, .right = 0, .first_line = 18, .origin_x = kOrigin, .scale = kScale, .text_width = 600};
    // Turns points into a pointer position: 72 points lie at 100 + 72 * 1.3333334, about 196.
    const auto at_points = [](float points) { return kOrigin + points * kScale; };
    const struct {
        IndentMarker marker;
        float pointer_x;
        std::string_view expected;
    } cases[] = {
        {IndentMarker::Left, at_points(72), R"(<w:ind w:left="1440" w:firstLine="360"/>)"},
        {IndentMarker::Hanging, at_points(72), R"(<w:ind w:left="1440" w:hanging="360"/>)"},
        {IndentMarker::FirstLine, at_points(0), R"(<w:ind w:left="720" w:hanging="720"/>)"},
        {IndentMarker::Right, kOrigin + 600 - 20, R"(<w:ind w:left="720" w:firstLine="360" w:right="300"/>)"},
        {IndentMarker::Left, at_points(10.03F), R"(<w:ind w:left="201" w:firstLine="360"/>)"},
    };
    for (const auto& c : cases) {
        Editor editor = editor_of(indented_para("a"));
        editor.set_caret(body_place(0, 0), false);
        apply_ruler_indent_drag(values, editor, static_cast<std::uint8_t>(c.marker), c.pointer_x);
        EXPECT_EQ(ind_of(editor, 0), c.expected) << static_cast<int>(c.marker);
    }
}

TEST(RulerIndentDrag, RoundsHalvesAwayAndSaturates) {
    EXPECT_EQ(points_to_twips(10.03F), 201);
    // -0.025 * 20 is -0.5, which must go to -1 and not to 0.
    EXPECT_EQ(points_to_twips(-0.025F), -1);
    EXPECT_EQ(points_to_twips(std::numeric_limits<float>::infinity()), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(points_to_twips(-1e30F), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(points_to_twips(std::nanf("")), 0);
}

TEST(RulerIndentDrag, OneUndoStepRestoresEverySelectedParagraph) {
    Editor editor = editor_of(indented_para("a") + indented_para("b") + indented_para("c"));
    editor.set_caret(body_place(0, 0), false);
    editor.set_caret(body_place(2, 1), true);
    const RulerValues values{.left = 36, .right = 0, .first_line = 18, .origin_x = 0, .scale = 1, .text_width = 400};
    apply_ruler_indent_drag(values, editor, static_cast<std::uint8_t>(IndentMarker::Left), 50);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(ind_of(editor, i), R"(<w:ind w:left="1000" w:firstLine="360"/>)");
    ASSERT_EQ(editor.undo_stack().size(), 1U);
    editor.undo();
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(ind_of(editor, i), R"(<w:ind w:left="720" w:firstLine="360"/>)");

    // With no selection the drag must add no step; the undo above has already emptied the stack.
    editor.clear_selection();
    apply_ruler_indent_drag(values, editor, 3, 50);
    EXPECT_TRUE(editor.undo_stack().empty());
}

TEST(RemoveTabStop, ShiftsTheLaterStopsUp) {
    std::vector<docx::TabStop> stops{{.position = 36}, {.position = 72}, {.position = 108}};
    remove_tab_stop(stops, 1);
    ASSERT_EQ(stops.size(), 2U);
    EXPECT_EQ(stops[1].position, 108);
    // Two stops remain, so index 2 is just past the end and must end the process.
    EXPECT_DEATH(remove_tab_stop(stops, 2), "");
}

}  // namespace
}  // namespace voru
