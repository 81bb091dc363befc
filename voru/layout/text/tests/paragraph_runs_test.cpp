/*
 * Checks how a paragraph's XML becomes runs with formats under different view settings. The tests
 * set flags on the shared session.view, collect the runs again and compare colours, strokes, sizes
 * and text. The flags have to be set before the runs are collected, since that is when they take
 * effect. Text that the view hides still has to yield a run, with a collapsed format in place of a
 * visible one.
 */
#include "voru/layout/text/paragraph_runs.hpp"

#include "docx/xml/numbers.hpp"
#include "voru/layout/tests/layout_test_support.hpp"
#include "voru/layout/text/text_formats.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

using platform::Rgba;
using test::body_of;

class ParagraphRunsTest : public test::LayoutTest {
protected:
    docx::Body body;
    docx::ParagraphProps props;

    ParagraphRuns runs_of(const std::string& paragraph_xml) {
        // The parsed body stays in the fixture, so the paragraph outlives this call; the next call
        // replaces it. The first block has to be a paragraph, as the pointer is dereferenced
        // unchecked.
        body = body_of(paragraph_xml);
        return collect_paragraph_runs(session, styles, *body.blocks.at(0)->paragraph(), props);
    }
    // Collapsed means the collapsed size with nothing drawn or widened: transparent text and
    // background, no strokes, no letter spacing. Line height and family are not compared.
    static bool collapsed(const platform::TextFormat& format) {
        return format.size == kCollapsedSize && format.colour == platform::kTransparent &&
               format.background == platform::kTransparent && format.underline.width == 0 &&
               format.strikethrough.width == 0 && format.letter_spacing == 0;
    }
};

// Neither run has text, so none is collected, yet the mark still takes its formatting from the
// first of them and not from the plain last one.
TEST_F(ParagraphRunsTest, EmptyRunsYieldNothingButTheMarkKeepsTheFirstRunsFormatting) {
    docx::Paragraph paragraph;
    docx::Run styled;
    styled.rpr = "<w:rPr><w:b/><w:sz w:val=\"40\"/></w:rPr>";
    paragraph.runs = {styled, docx::Run{}};
    const ParagraphRuns empty = collect_paragraph_runs(session, styles, paragraph, props);
    EXPECT_TRUE(empty.runs.empty());
    EXPECT_TRUE(empty.mark.props.bold);
    // w:sz counts half points, so 40 is 20 points; the mark's format further down holds the same
    // size in pixels, about 26.67.
    EXPECT_FLOAT_EQ(empty.mark.props.size, 20.0F);
    EXPECT_TRUE(empty.mark.text.empty());

    const ParagraphRuns two = runs_of(
        "<w:p><w:r><w:rPr><w:b/><w:sz w:val=\"40\"/></w:rPr><w:t>Big</w:t></w:r><w:r><w:t>small</w:t></w:r></w:p>");
    ASSERT_EQ(two.runs.size(), 2U);
    EXPECT_EQ(two.runs[1].text, "small");
    EXPECT_FALSE(two.runs[1].props.bold);
    EXPECT_TRUE(two.mark.props.bold);
    EXPECT_FLOAT_EQ(two.mark.format.size, 20.0F * kPxPerPoint);

    EXPECT_TRUE(runs_of("<w:p/>").runs.empty());
}

// The insertion comes first in the XML, so runs[0] is the new text and runs[1] the old. All markup
// shows both in the revision colour, simple and no markup read as if the changes were accepted,
// and original as if they were rejected.
TEST_F(ParagraphRunsTest, TrackedChangesFollowTheMarkupMode) {
    const std::string xml =
        "<w:p><w:ins w:id=\"1\" w:author=\"A\"><w:r><w:t>new</w:t></w:r></w:ins>"
        "<w:del w:id=\"2\" w:author=\"A\"><w:r><w:rPr><w:u w:val=\"single\"/></w:rPr><w:delText>old</w:delText></w:r>"
        "</w:del></w:p>";
    const Rgba red = kRevisionColour;

    session.view.markup_mode = MarkupMode::AllMarkup;
    ParagraphRuns all = runs_of(xml);
    ASSERT_EQ(all.runs.size(), 2U);
    EXPECT_EQ(all.runs[0].format.colour, red);
    EXPECT_EQ(all.runs[0].format.underline.colour, red);
    EXPECT_FLOAT_EQ(all.runs[0].format.underline.width, 1.0F);
    EXPECT_EQ(all.runs[0].format.strikethrough.width, 0.0F);
    EXPECT_EQ(all.runs[1].format.colour, red);
    EXPECT_EQ(all.runs[1].format.strikethrough.colour, red);
    EXPECT_FLOAT_EQ(all.runs[1].format.strikethrough.width, 1.0F);
    // The deleted run's own underline stays.
    EXPECT_FLOAT_EQ(all.runs[1].format.underline.width, 1.0F);
    EXPECT_NE(all.runs[1].format.underline.colour, red);

    for (const MarkupMode mode : {MarkupMode::SimpleMarkup, MarkupMode::NoMarkup}) {
        session.view.markup_mode = mode;
        const ParagraphRuns simple = runs_of(xml);
        EXPECT_EQ(simple.runs[0].format.colour, kDefaultTextColour);
        EXPECT_TRUE(collapsed(simple.runs[1].format));
        EXPECT_EQ(simple.runs[1].text, "old");  // characters kept for positions
    }
    session.view.markup_mode = MarkupMode::Original;
    const ParagraphRuns original = runs_of(xml);
    EXPECT_TRUE(collapsed(original.runs[0].format));
    EXPECT_EQ(original.runs[0].text, "new");
    EXPECT_EQ(original.runs[1].format.colour, kDefaultTextColour);
}

TEST_F(ParagraphRunsTest, HiddenTextCollapsesWithoutFormattingMarks) {
    const std::string xml = "<w:p><w:r><w:rPr><w:vanish/></w:rPr><w:t>secret</w:t></w:r></w:p>";
    EXPECT_TRUE(collapsed(runs_of(xml).runs.at(0).format));
    // The same XML is collected again: with formatting marks on, the run comes back at the default
    // 10 points, faded.
    session.view.formatting_marks = true;
    const auto shown = runs_of(xml).runs.at(0).format;
    EXPECT_EQ(shown.size, 10.0F * kPxPerPoint);
    // Each channel is rounded to the nearest: 42 × 0.35 + 0.5 = 15.2 gives 15, and 255 gives
    // 89.75, cut to 89.
    EXPECT_EQ(shown.colour, (Rgba{5, 8, 15, 89}));  // the default colour at 35 %
}

TEST_F(ParagraphRunsTest, MergeFieldShadingMarksOnlyMergeFields) {
    const std::string merge =
        "<w:p><w:fldSimple w:instr=\" MERGEFIELD Name \"><w:r><w:t>Name</w:t></w:r>"
        "</w:fldSimple></w:p>";
    const std::string fillin = "<w:p><w:fldSimple w:instr=\" FILLIN x \"><w:r><w:t>x</w:t></w:r></w:fldSimple></w:p>";
    // The flag is still off, so even a merge field has no background. Once it is on, the field's
    // instruction decides, and FILLIN stays plain.
    EXPECT_EQ(runs_of(merge).runs.at(0).format.background, platform::kTransparent);
    session.view.merge_field_shading = true;
    EXPECT_EQ(runs_of(merge).runs.at(0).format.background, kMergeFieldShading);
    EXPECT_EQ(runs_of(fillin).runs.at(0).format.background, platform::kTransparent);
}

TEST_F(ParagraphRunsTest, DrawingsAreObjectsSizedFromTheirExtent) {
    // At 12700 EMU to the point, 1905000 is 150 points, or 200 pixels at zoom 1, and 952500 is 100
    // pixels. The run is copied by value because the collected runs are a temporary.
    const auto inline_run = runs_of("<w:p>" + test::drawing_run(true, 1905000, 952500) + "</w:p>").runs.at(0);
    EXPECT_TRUE(inline_run.is_object);
    EXPECT_FLOAT_EQ(inline_run.object_size.width, 200.0F);
    EXPECT_FLOAT_EQ(inline_run.object_size.height, 100.0F);

    // An anchored drawing stays among the runs as an object, but with zero size, so it takes no
    // room in the line.
    const auto anchored = runs_of("<w:p>" + test::drawing_run(false, 1905000, 952500) + "</w:p>").runs.at(0);
    EXPECT_TRUE(anchored.is_object);
    EXPECT_EQ(anchored.object_size.width, 0.0F);
    EXPECT_EQ(anchored.object_size.height, 0.0F);

    session.view.zoom = 2.0F;
    const auto zoomed = runs_of("<w:p>" + test::drawing_run(true, 1905000, 952500) + "</w:p>").runs.at(0);
    EXPECT_FLOAT_EQ(zoomed.object_size.width, 400.0F);

    // Hostile extents stay finite and never negative.
    const auto hostile = runs_of("<w:p>" + test::drawing_run(true, -5, 9223372036854775807) + "</w:p>").runs.at(0);
    // The negative width becomes 0, and the largest 64-bit height is cut to at most the distance
    // limit in pixels.
    EXPECT_EQ(hostile.object_size.width, 0.0F);
    EXPECT_TRUE(std::isfinite(hostile.object_size.height));
    EXPECT_LE(hostile.object_size.height, docx::max_distance_points * px_per_point(session.view));
}

}  // namespace
}  // namespace voru
