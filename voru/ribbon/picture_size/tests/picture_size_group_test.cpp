/*
 * Tests the size arithmetic by itself and the writing of a size into a document. picture_editor
 * builds a paragraph with its picture selected, the tests apply sizes to it, and selected_drawing
 * reads the result back from the selection.
 */
#include "voru/ribbon/picture_size/picture_size_group.hpp"

#include "docx/drawings/new_pictures.hpp"
#include "voru/editor/objects/picture_commands.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace voru {
namespace {

using test::body_place;

// One centimetre in EMU, kept apart from the constant in the code under test.
constexpr std::int64_t kCm = 360000;

// "ab", a picture of cx by cy EMU, "cd", with the picture selected.
Editor picture_editor(std::int64_t cx, std::int64_t cy) {
    Editor editor = test::editor_of("<w:p><w:r><w:t>ab</w:t></w:r>" +
                                    docx::inline_picture_run_xml("rId5", cx, cy, 1, "p.png") +
                                    "<w:r><w:t>cd</w:t></w:r></w:p>");
    // "ab" takes offsets 0 to 2, so the picture is the single character from 2 to 3.
    editor.select_exactly(Selection{body_place(0, 2), body_place(0, 3)});
    return editor;
}

docx::DrawingProps selected_drawing(const Editor& editor) {
    const auto picture = selected_picture(editor);
    // A missing picture fails the test here, but does not stop it; the line below then returns an
    // empty drawing instead of reading an empty optional.
    EXPECT_TRUE(picture);
    return picture ? picture->second : docx::DrawingProps{};
}

TEST(PictureSize, LockedRatioFollowsTheChangedSideAndApplyWritesEmu) {
    Editor editor = picture_editor(4 * kCm, 3 * kCm);
    const docx::DrawingProps drawing = selected_drawing(editor);
    EXPECT_EQ(picture_size_cm(drawing), (PictureSizeCm{4, 3}));
    const std::optional<float> ratio = picture_aspect_ratio(drawing);

    // The width went from 4 to 8 with a ratio of 4/3, so the old height of 3 must become 8 / (4/3)
    // = 6.
    PictureSizeCm size = follow_aspect_ratio({8, 3}, ChangedSide::Width, ratio);
    EXPECT_FLOAT_EQ(size.height, 6);
    apply_picture_size(editor, size);
    const docx::DrawingProps applied = selected_drawing(editor);
    // 8 cm times 360000 EMU; the height below is 6 cm times 360000.
    EXPECT_EQ(applied.cx, 2880000);
    EXPECT_EQ(applied.cy, 2160000);
    EXPECT_EQ(editor.undo_stack().size(), 1U);
    // Still selected as its one character, nothing else left over.
    EXPECT_EQ(editor.selection(), (Selection{body_place(0, 2), body_place(0, 3)}));
    EXPECT_FALSE(editor.cell_range());
    EXPECT_FALSE(editor.pending_format());

    // The same size again changes nothing and takes no step.
    apply_picture_size(editor, size);
    EXPECT_EQ(editor.undo_stack().size(), 1U);

    // The height is the changed side here, so the 8 is replaced by 9 * 4/3 = 12.
    EXPECT_FLOAT_EQ(follow_aspect_ratio({8, 9}, ChangedSide::Height, ratio).width, 12);
}

TEST(PictureSize, UnlockedSidesAndAZeroSideKeepNoProportion) {
    Editor editor = picture_editor(4 * kCm, 3 * kCm);
    // Without a ratio the size passes through as given, so only the width differs from the
    // original 4 by 3.
    apply_picture_size(editor, follow_aspect_ratio({5, 3}, ChangedSide::Width, std::nullopt));
    EXPECT_EQ(selected_drawing(editor).cx, 5 * kCm);
    EXPECT_EQ(selected_drawing(editor).cy, 3 * kCm);

    // As the pointer's corner drags: a picture with a zero side has no ratio to keep,
    // so no side becomes zero or infinite.
    for (const auto [cx, cy] : {std::pair<std::int64_t, std::int64_t>{4 * kCm, 0}, {0, 3 * kCm}, {0, 0}}) {
        // The ratio depends on the extent alone, so a bare record will do and no document is
        // built.
        docx::DrawingProps drawing;
        drawing.cx = cx;
        drawing.cy = cy;
        const std::optional<float> ratio = picture_aspect_ratio(drawing);
        EXPECT_FALSE(ratio);
        EXPECT_EQ(follow_aspect_ratio({2, 1}, ChangedSide::Width, ratio), (PictureSizeCm{2, 1}));
        EXPECT_EQ(follow_aspect_ratio({2, 1}, ChangedSide::Height, ratio), (PictureSizeCm{2, 1}));
    }
}

// 0.00000139 cm is about 0.5004 EMU, just over half, so it must round to 1, and its negative to
// -1. The values of 1e30 lie far beyond 64 bits and must end at the limits.
TEST(PictureSize, CentimetresRoundHalfAwayFromZeroAndSaturate) {
    struct Case {
        float centimetres;
        std::int64_t emu;
    };
    for (const Case c : {Case{1, kCm}, Case{0.1F, 36000}, Case{60, 60 * kCm}, Case{0.00000139F, 1},
                         Case{-0.00000139F, -1}, Case{1e30F, std::numeric_limits<std::int64_t>::max()},
                         Case{-1e30F, std::numeric_limits<std::int64_t>::min()}}) {
        SCOPED_TRACE(c.centimetres);
        EXPECT_EQ(centimetres_to_emu(c.centimetres), c.emu);
    }
}

TEST(PictureSize, WithoutASelectedPictureNothingChanges) {
    Editor editor = picture_editor(4 * kCm, 3 * kCm);
    // Selects the letter "a" instead of the picture, so there is no size to show and none to
    // write.
    editor.select_exactly(Selection{body_place(0, 0), body_place(0, 1)});
    EXPECT_FALSE(picture_size_on_open(editor));
    apply_picture_size(editor, {8, 6});
    // An apply without a picture must not leave an empty undo step behind.
    EXPECT_TRUE(editor.undo_stack().empty());
    // The same picture with the two ends of the selection swapped: a selection made backwards must
    // find it too.
    editor.select_exactly(Selection{body_place(0, 3), body_place(0, 2)});
    EXPECT_EQ(picture_size_on_open(editor), (std::pair<float, float>{4, 3}));
}

}  // namespace
}  // namespace voru
