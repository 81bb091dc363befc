/*
 * Checks when laying out a document reuses the session's cached result and when it starts over,
 * and which page top each block belongs to. The fixture tests send documents through one session,
 * change the revision, a view flag or the document between calls, then compare the returned
 * pointers or read the session's body_layouts counter. A call depends on the calls before it in
 * the same test, so their order matters. The last test hands made-up blocks and frames to
 * page_tops_of and needs no session.
 */
#include "voru/layout/pages/layout_driver.hpp"

#include "voru/layout/tests/body_layout_support.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

using test::document_of;

// A paragraph with `ppr` holding an anchored picture whose vertical position is taken
// from `relative_from`.
std::string anchored(const std::string& relative_from, const std::string& ppr = "") {
    // The picture is 952500 EMU on each side, 100 px at 9525 EMU per px. Its offset is 0, so its
    // top should land exactly on the edge that `relative_from` names.
    return "<w:p>" + ppr + "<w:r><w:drawing><wp:anchor><wp:positionV relativeFrom=\"" + relative_from +
           "\"><wp:posOffset>0</wp:posOffset></wp:positionV><wp:extent cx=\"952500\" cy=\"952500\"/>"
           "<wp:wrapSquare/><a:graphic><a:graphicData><pic:pic/></a:graphicData></a:graphic></wp:anchor>"
           "</w:drawing></w:r><w:r><w:t>text</w:t></w:r></w:p>";
}

class LayoutDriverTest : public test::LayoutTest {
protected:
    // The third argument stays 7, so between calls through this helper just the document, the
    // revision and session.view can differ. GoogleTest builds a new fixture for each test, so no
    // cached layout or count carries over from another test.
    LayoutResult layout(const docx::Document& document, std::uint64_t revision = 1) {
        return layout_document(session, document, 7, revision);
    }
};

TEST_F(LayoutDriverTest, UnchangedStateReturnsTheCachedLayout) {
    const auto document = document_of("<w:p><w:r><w:t>text</w:t></w:r></w:p>");
    const LayoutResult first = layout(document);
    // This stale factor must neither cause a new body layout nor survive the call.
    session.view.line_height_factor = 2;
    const LayoutResult second = layout(document);
    EXPECT_EQ(first.layout, second.layout);
    EXPECT_EQ(first.footnotes, second.footnotes);
    EXPECT_EQ(first.endnotes, second.endnotes);
    // The line-height factor is set again on every call.
    EXPECT_EQ(session.view.line_height_factor, kLineHeightFactor);
    // Two calls, one body layout. The count is read before the next two calls, which change the
    // revision and the third argument and must give other layouts.
    EXPECT_EQ(session.body_layouts, 1U);
    EXPECT_NE(layout(document, 2).layout, first.layout);
    EXPECT_NE(layout_document(session, document, 8, 2).layout, first.layout);
}

TEST_F(LayoutDriverTest, ViewChangesThatShowTextDifferentlyLayOutAgain) {
    const auto document = document_of("<w:p><w:r><w:t>text</w:t></w:r></w:p>");
    struct Case {
        const char* name;
        std::function<void(ViewFlags&)> change;
        // True when the change must give a new layout object, false when the cached one must come
        // back.
        bool relayout;
    };
    const Case cases[] = {
        {"zoom", [](ViewFlags& v) { v.zoom = 1.5F; }, true},
        {"formatting marks", [](ViewFlags& v) { v.formatting_marks = true; }, true},
        {"markup", [](ViewFlags& v) { v.markup_mode = MarkupMode::Original; }, true},
        {"dark page", [](ViewFlags& v) { v.dark_page = true; }, true},
        {"text spacing", [](ViewFlags& v) { v.text_spacing = true; }, true},
        {"merge-field shading", [](ViewFlags& v) { v.merge_field_shading = true; }, true},
        {"geometry", [](ViewFlags& v) { v.geometry_mode = PageGeometryMode::Endless; }, true},
        {"pages across", [](ViewFlags& v) { v.pages_across = 3; }, false},
        {"web width outside Web", [](ViewFlags& v) { v.web_width = 900; }, false},
    };
    for (const Case& c : cases) {
        // Going back to the defaults keeps a flag set by an earlier case out of this one, so
        // `before` is the layout for the defaults.
        session.view = ViewFlags{};
        const auto before = layout(document).layout;
        c.change(session.view);
        EXPECT_EQ(layout(document).layout != before, c.relayout) << c.name;
    }
    // The width counts once the mode is Web: the 900 that left the layout alone in the table must
    // replace it here.
    session.view = ViewFlags{};
    session.view.geometry_mode = PageGeometryMode::Web;
    const auto web = layout(document).layout;
    session.view.web_width = 900;
    EXPECT_NE(layout(document).layout, web);
}

TEST_F(LayoutDriverTest, NoLeadingTightensTheLineHeightFactor) {
    const std::string settings =
        "<w:settings " + std::string(test::kMainNamespaces) + "><w:compat><w:noLeading/></w:compat></w:settings>";
    (void)layout(document_of("<w:p/>", {{"settings.xml", "settings", settings}}));
    EXPECT_EQ(session.view.line_height_factor, kNoLeadingLineHeightFactor);
    (void)layout(document_of("<w:p/>"));
    // This document has the same id, revision and body as the one before but no noLeading setting,
    // so the factor must follow the document's own settings on every call.
    EXPECT_EQ(session.view.line_height_factor, kLineHeightFactor);
}

TEST_F(LayoutDriverTest, OnlyPageRelativeAnchorsTakeASecondPass) {
    (void)layout(document_of(anchored("paragraph")));
    EXPECT_EQ(session.body_layouts, 1U);

    // The picture's paragraph starts the second page.
    const LayoutResult result =
        layout(document_of("<w:p/><w:p/>" + anchored("page", "<w:pPr><w:pageBreakBefore/></w:pPr>")), 2);
    // One body layout from the first call plus two passes for this one.
    EXPECT_EQ(session.body_layouts, 3U);
    // The second pass places the picture from the top of its page, less the top margin.
    const std::vector<PageFrame> frames =
        paginate(result.layout->blocks, result.layout->section_setups, 0, 0, session.view, {});
    ASSERT_EQ(frames.size(), 2U);
    // Block 2 is the picture's paragraph, after the two empty ones.
    const BlockLayout& block = result.layout->blocks.at(2);
    ASSERT_EQ(block.floats().size(), 1U);
    // start_y is where the page's body begins in the endless column. The page's edge lies one 72
    // pt margin above it, and the picture's offset from that edge is 0.
    EXPECT_FLOAT_EQ(block.floats()[0].rect.y0, frames[1].start_y - 72 * kPxPerPoint);
    // With a start of 0 the check above could not tell the second page's top from the first's.
    EXPECT_GT(frames[1].start_y, 0.0F);
}

TEST_F(LayoutDriverTest, NotesAndPartsAreReadAgainOnlyWhenTheyChanged) {
    const auto notes_part = [](const std::string& text) {
        return "<w:footnotes " + std::string(test::kMainNamespaces) +
               "><w:footnote w:id=\"1\"><w:p><w:r><w:footnoteRef/></w:r><w:r><w:t>" + text +
               "</w:t></w:r></w:p></w:footnote></w:footnotes>";
    };
    auto document = document_of("<w:p><w:r><w:t>text</w:t></w:r><w:r><w:footnoteReference w:id=\"1\"/></w:r></w:p>",
                                {{"footnotes.xml", "footnotes", notes_part("short")}});
    const LayoutResult first = layout(document, 1);
    ASSERT_EQ(first.footnotes->notes.size(), 1U);
    // The body changes and the revision rises, but the notes part and the note's number stay the
    // same, so the notes object must be the same one.
    ASSERT_TRUE(document.body.insert_text(0, 0, "typed "));
    EXPECT_EQ(layout(document, 2).footnotes, first.footnotes);

    // A new notes part is read again.
    document.package.set_part_text("word/footnotes.xml", notes_part("a longer note that needs more glyphs"));
    const LayoutResult rewritten = layout(document, 3);
    EXPECT_NE(rewritten.footnotes, first.footnotes);
    // More glyphs show that the new text was laid out, not just that a new object was returned.
    EXPECT_GT(rewritten.footnotes->notes.at(0).galleys.at(0).galley->glyphs().size(),
              first.footnotes->notes.at(0).galleys.at(0).galley->glyphs().size());

    // A reference inserted before it numbers the note 2: the note shows its new mark.
    const auto before = test::body_of("<w:p><w:r><w:footnoteReference w:id=\"2\"/></w:r></w:p>");
    // Note 2 has no entry in the part, so the list still begins with note 1, whose reference is
    // now the second in the body.
    document.body.blocks.insert(document.body.blocks.begin(), before.blocks.front());
    const LayoutResult renumbered = layout(document, 4);
    EXPECT_NE(renumbered.footnotes, rewritten.footnotes);
    // The footnoteRef run comes first in the note, so its first glyph is the mark.
    EXPECT_EQ(test::galley_text(renumbered.footnotes->notes.at(0).galleys.at(0).galley).front(), U'2');
}

TEST(PageTops, EachBlockTakesTheLastFrameStartingAtOrAboveIt) {
    std::vector<PageFrame> frames(3);
    frames[0].start_y = 0;
    frames[1].start_y = 1000;
    frames[2].start_y = 2000;
    const auto block_at = [](float content_top) {
        BlockLayout block;
        block.content_top = content_top;
        return block;
    };
    // 5 lies in the first frame. 999.995 is a hair above 1000 and counts as being on the second,
    // as does 1500. 2500 is past the last start and takes 2000, and -3 is above every frame and
    // takes the first.
    const std::vector<BlockLayout> blocks{block_at(5), block_at(999.995F), block_at(1500), block_at(2500),
                                          block_at(-3)};
    const auto tops = page_tops_of(blocks, frames);
    const std::vector<std::optional<float>> expected{0.0F, 1000.0F, 1000.0F, 2000.0F, 0.0F};
    EXPECT_EQ(tops, expected);
    // Without frames each block still gets an entry, an empty one.
    EXPECT_EQ(page_tops_of(blocks, {}), std::vector<std::optional<float>>(blocks.size()));
}

}  // namespace
}  // namespace voru
