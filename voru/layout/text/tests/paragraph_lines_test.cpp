/*
 * Checks how a paragraph, or another block, is laid out into lines, and how the glyph galleys of
 * those lines can be left out and made again later. The fixture supplies note labels, paragraph
 * properties and a session, which a ParagraphContext brings together with a block and a width for
 * layout_paragraph_lines. Lines measured without galleys are then handed their layout inputs
 * through remake_galleys_when_read, after which reading a line's galley builds it. The tests
 * compare both kinds of line field by field, and count text layout calls to see when work is
 * repeated.
 */
#include "voru/layout/text/paragraph_lines.hpp"

#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace voru {
namespace {

// Tests change footnotes, props and the session in place, and a ParagraphContext is built from
// their current values, so a change has to come before the context that should see it.
class ParagraphLinesTest : public test::LayoutTest {
protected:
    docx::ParagraphProps props;
    // Id 12 exists among the footnotes and the endnotes with different labels, so a lookup in the
    // wrong list shows. The labels are also shorter and longer than the two digits of their ids,
    // which matters for padding.
    std::vector<NoteLabel> footnotes{{12, "a"}, {13, "long label"}};
    std::vector<NoteLabel> endnotes{{12, "i"}};

    // Lays out the first block alone, 500 wide and without floats. The parsed body ends with this
    // call, so the returned lines may be read only through what they hold themselves. XML without
    // a block makes at(0) throw.
    ParagraphLines lines_of(const std::string& blocks_xml) {
        const docx::Body body = test::body_of(blocks_xml);
        const ParagraphContext context{*body.blocks.at(0), footnotes, endnotes, styles, props, 500};
        return layout_paragraph_lines(session, context, {});
    }
    // Joins the glyphs of all lines with nothing between them, so a line break leaves no trace in
    // the result. Each line must have its galley, as it is dereferenced unchecked; lines that were
    // only measured have none.
    static std::u32string shown(const ParagraphLines& lines) {
        std::u32string out;
        for (const LineLayout& line : lines.lines) {
            for (const platform::Glyph& glyph : line.galley()->glyphs()) out += glyph.chr;
        }
        return out;
    }
};

std::string note_run(std::string_view element, std::string_view id) {
    return "<w:r><w:" + std::string(element) + " w:id=\"" + std::string(id) + "\"/></w:r>";
}

TEST_F(ParagraphLinesTest, NoteReferencesShowTheirLabelsPaddedToTheirLength) {
    // A label shorter than the id it replaces is filled up with zero-width spaces: "a" stands for
    // "12", so one U+200B follows it. The long label is shown whole, not cut to two characters.
    // The endnote case shows "i" for the same id 12.
    const struct {
        std::string run;
        std::u32string shown;
    } cases[] = {
        {note_run("footnoteReference", "12"), U"x a\u200B y"},
        {note_run("endnoteReference", "12"), U"x i\u200B y"},
        {note_run("footnoteReference", "13"), U"x long label y"},
        {note_run("footnoteReference", "99"), U"x 99 y"},  // no label: the run as it is
    };
    for (const auto& c : cases) {
        const ParagraphLines lines = lines_of("<w:p><w:r><w:t xml:space=\"preserve\">x </w:t></w:r>" + c.run +
                                              "<w:r><w:t xml:space=\"preserve\"> y</w:t></w:r></w:p>");
        EXPECT_EQ(shown(lines), c.shown) << c.run;
    }
    const ParagraphLines lines = lines_of("<w:p>" + note_run("footnoteReference", "12") + "</w:p>");
    const platform::LayoutJob& job = lines.lines.at(0).galley()->job();
    // The reference is the only run here, so section 0 is its own, and it must be set raised at
    // the top of the line.
    EXPECT_EQ(job.sections.at(0).format.valign, platform::VerticalAlign::Top);
}

TEST_F(ParagraphLinesTest, ABlockShowsEachLabelOnceInIdOrder) {
    // The input is out of order and has id 13 twice. Sorting by id and dropping the second 13
    // leaves 12, 13 and 40.
    footnotes = in_id_order({{40, "c"}, {13, "b"}, {12, "a"}, {13, "later"}});
    ASSERT_EQ(footnotes.size(), 3U);
    EXPECT_EQ(find_note_label(footnotes, 13)->label, "b");  // an id's first label counts
    EXPECT_EQ(find_note_label(footnotes, 14), nullptr);
    const docx::Body body =
        test::body_of("<w:p>" + note_run("footnoteReference", "40") + note_run("footnoteReference", "12") +
                      note_run("endnoteReference", "12") + note_run("footnoteReference", "40") +
                      note_run("footnoteReference", "7") + "</w:p>");
    // The references run 40, 12, 40 and 7 for footnotes. The repeated 40 is listed once, 7 has no
    // label and is left out, and the result follows the ids and not the text. The endnote
    // reference to 12 must not count here; the last argument chooses footnotes when true.
    const RareList<NoteLabel> shown = labels_shown(*body.blocks.at(0), footnotes, true);
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_EQ(std::tuple(shown[0].id, shown[0].label, shown[1].id, shown[1].label), std::tuple(12, "a", 40, "c"));
    EXPECT_EQ(labels_shown(*body.blocks.at(0), endnotes, false).size(), 1U);
}

TEST_F(ParagraphLinesTest, OtherBlocksShowTheirDisplayRuns) {
    // A table is not a paragraph, yet it still gives lines with its cell's text and a height above
    // zero.
    const ParagraphLines lines =
        lines_of("<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>");
    EXPECT_EQ(shown(lines), U"cell");
    EXPECT_GT(lines.height, 0.0F);
}

// A given rpr must be a whole w:rPr element, as it is placed before the text unchanged. Preserving
// spaces keeps the blank at the end of a sentence, so runs placed side by side do not fuse their
// words.
std::string text_run(std::string_view text, std::string_view rpr = "") {
    return "<w:r>" + std::string(rpr) + "<w:t xml:space=\"preserve\">" + std::string(text) + "</w:t></w:r>";
}

// Lines measured without galleys lie where shaped ones do, and galleys made again from
// what a paragraph was laid out from are those it was first laid out with, however the
// session, the labels and the properties have moved on since.
TEST_F(ParagraphLinesTest, GalleysMadeAgainAreTheFirstOnes) {
    const std::string words = "Lines are broken at spaces and hyphens, stepped around floats and aligned. ";
    // Each case stresses another input that has to be the same when galleys are made again: plain
    // wrapping, mixed run sizes under justification, a decimal tab with dot leaders and a forced
    // break, note labels beside a float, and a block that is not a paragraph.
    const struct {
        std::string blocks_xml;
        docx::ParagraphAlignment alignment;
        std::vector<docx::TabStop> tabs;
        std::vector<FloatRect> floats;
    } cases[] = {
        {"<w:p>" + text_run(words + words + words) + "</w:p>", docx::ParagraphAlignment::Left, {}, {}},
        {"<w:p>" + text_run(words) + text_run(words, "<w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr>") + text_run(words) +
             "</w:p>",
         docx::ParagraphAlignment::Justify, {}, {}},
        {"<w:p>" + text_run("Name") + "<w:r><w:tab/></w:r>" + text_run("12.50") + "<w:r><w:br/></w:r>" +
             text_run(words) + "</w:p>",
         docx::ParagraphAlignment::Right, {{200, docx::TabLeaderKind::Dot, docx::TabAlignment::Decimal}}, {}},
        {"<w:p>" + text_run(words) + note_run("footnoteReference", "13") + text_run(words) +
             note_run("endnoteReference", "12") + text_run("x", "<w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr>") +
             "</w:p>",
         docx::ParagraphAlignment::Center, {}, {{0, 0, 120, 40}}},
        {"<w:tbl><w:tr><w:tc><w:p>" + text_run(words) + "</w:p></w:tc></w:tr></w:tbl>",
         docx::ParagraphAlignment::Left, {}, {}},
    };
    bool with_leaders = false;  // whether some line had any
    for (const auto& c : cases) {
        props.alignment = c.alignment;
        props.tabs = c.tabs;
        const docx::Body body = test::body_of(c.blocks_xml);
        const docx::BlockPtr& block = body.blocks.at(0);
        const ParagraphContext context{*block, footnotes, endnotes, styles, props, 300};
        // The reference result, with its galleys made during layout. It is left untouched for the
        // rest of the round.
        const ParagraphLines first = layout_paragraph_lines(session, context, c.floats);
        // Measured only, as body layout keeps them.
        const ParagraphContext unshaped{*block, footnotes, endnotes, styles, props, 300, false};
        ParagraphLines lean = layout_paragraph_lines(session, unshaped, c.floats);
        // Heights and positions are compared exactly, not within a tolerance: leaving out galleys
        // must not move a line by even a rounding error.
        EXPECT_EQ(lean.height, first.height) << c.blocks_xml;
        EXPECT_EQ(lean.break_lines(), first.break_lines()) << c.blocks_xml;
        ASSERT_EQ(lean.lines.size(), first.lines.size()) << c.blocks_xml;
        for (std::size_t l = 0; l < first.lines.size(); ++l) {
            const LineLayout& x = first.lines[l];
            const LineLayout& y = lean.lines[l];
            EXPECT_EQ(std::tuple(x.start, x.end, x.next(), x.y, x.height, x.text_height, x.x, first.galley_height(l)),
                      std::tuple(y.start, y.end, y.next(), y.y, y.height, y.text_height, y.x, lean.galley_height(l)))
                << c.blocks_xml << " line " << l;
            // Before the inputs are handed over, a measured line has nothing to build a galley
            // from and returns none.
            EXPECT_FALSE(y.galley()) << c.blocks_xml << " line " << l;
        }
        // The width, floats, block and labels must be those the lines were laid out with, or the
        // galleys would not fit the stored positions. The properties are copied into their own
        // shared object, so changing props below cannot reach them. Only the labels this block
        // shows are passed on.
        remake_galleys_when_read(
            lean, {std::make_shared<const LineBasis>(LineBasis{text, session.families, session.view, styles}), block,
                   labels_shown(*block, footnotes, true), labels_shown(*block, endnotes, false),
                   std::make_shared<const docx::ParagraphProps>(props), 300, c.floats});
        const ViewFlags view = session.view;
        const std::vector<NoteLabel> labels = footnotes;
        // Changes the live state before any galley of lean is read. Had remaking looked at the
        // session, the fixture's labels or its props, the zoom, the label of note 13 or the
        // alignment would show in the comparisons below.
        session.view.zoom = 2;
        footnotes[1].label = "x";
        props.alignment = docx::ParagraphAlignment::Left;
        // Nothing this thread kept from earlier reads may answer the reads below.
        forget_recent_line_galleys();

        ASSERT_EQ(lean.lines.size(), first.lines.size()) << c.blocks_xml;
        // More than one line makes sure that offsets into the paragraph are tested, since the
        // first line alone starts at 0.
        EXPECT_GT(first.lines.size(), 1U) << c.blocks_xml;
        for (std::size_t l = 0; l < first.lines.size(); ++l) {
            const LineLayout& kept = first.lines[l];
            const LineLayout& remade = lean.lines[l];
            EXPECT_FALSE(kept.galley_remade());
            EXPECT_TRUE(remade.galley_remade());
            // Both galleys are held in locals, so they stay alive while their glyphs are compared.
            const auto a = kept.galley();
            const auto b = remade.galley();
            ASSERT_TRUE(a && b) << c.blocks_xml << " line " << l;
            // Two separate objects are required; otherwise the checks that follow would compare a
            // galley with itself.
            EXPECT_NE(a, b);
            EXPECT_EQ(a->job().text, b->job().text) << c.blocks_xml << " line " << l;
            EXPECT_EQ(a->size().width, b->size().width) << c.blocks_xml << " line " << l;
            EXPECT_EQ(a->size().height, b->size().height) << c.blocks_xml << " line " << l;
            // The height each line reports must match the real galley, also for lean, which
            // reported it before it had one.
            EXPECT_EQ(first.galley_height(l), a->size().height) << c.blocks_xml << " line " << l;
            EXPECT_EQ(lean.galley_height(l), b->size().height) << c.blocks_xml << " line " << l;
            // The lines keep their tab leaders, and make their galleys from one holder.
            EXPECT_EQ(remade.shape, lean.lines[0].shape) << c.blocks_xml << " line " << l;
            const TabLeaders kept_leaders = kept.leaders();
            const TabLeaders remade_leaders = remade.leaders();
            ASSERT_EQ(kept_leaders.size(), remade_leaders.size()) << c.blocks_xml << " line " << l;
            for (std::size_t k = 0; k < kept_leaders.size(); ++k) {
                const TabLeader& p = kept_leaders[k];
                const TabLeader& q = remade_leaders[k];
                EXPECT_EQ(std::tie(p.x0, p.x1, p.baseline, p.size, p.colour, p.kind),
                          std::tie(q.x0, q.x1, q.baseline, q.size, q.colour, q.kind))
                    << c.blocks_xml << " line " << l;
            }
            // Comparing leaders proves nothing when both lists are empty, so this notes that at
            // least one line had some; the check after the loop relies on it. The dotted tab of
            // the third case is there to provide them.
            with_leaders = with_leaders || !remade_leaders.empty();
            const auto ga = a->glyphs();
            const auto gb = b->glyphs();
            ASSERT_EQ(ga.size(), gb.size()) << c.blocks_xml << " line " << l;
            // Character, position, advance, face and glyph id must all agree, so a remade line
            // draws the same glyphs in the same places.
            for (std::size_t g = 0; g < ga.size(); ++g) {
                EXPECT_EQ(std::tie(ga[g].chr, ga[g].x, ga[g].y, ga[g].advance, ga[g].face, ga[g].glyph_id),
                          std::tie(gb[g].chr, gb[g].x, gb[g].y, gb[g].advance, gb[g].face, gb[g].glyph_id))
                    << c.blocks_xml << " line " << l << " glyph " << g;
            }
        }
        // The next case must start from the original zoom and labels. The alignment needs no
        // restoring, because each round sets props first.
        session.view = view;
        footnotes = labels;
    }
    EXPECT_TRUE(with_leaders);
}

// The galleys a thread read last stay: reading a line again makes nothing again.
TEST_F(ParagraphLinesTest, GalleysReadLastAreKept) {
    const docx::Body body = test::body_of("<w:p>" + text_run("one two three four five six seven eight nine ten") + "</w:p>");
    // A width of 100 forces the ten words onto several lines, which the test needs to show that
    // reading one line also provides the others.
    const ParagraphContext context{*body.blocks.at(0), footnotes, endnotes, styles, props, 100};
    ParagraphLines lines = layout_paragraph_lines(session, context, {});
    ASSERT_GT(lines.lines.size(), 1U);
    // The two label lists are empty because the paragraph has no note references.
    remake_galleys_when_read(lines,
                             {std::make_shared<const LineBasis>(LineBasis{text, session.families, session.view, styles}),
                              body.blocks.at(0), {}, {}, std::make_shared<const docx::ParagraphProps>(props), 100, {}});
    // Starts from an empty store, so the first read below really has to lay text out and the count
    // is not zero.
    forget_recent_line_galleys();
    const std::uint64_t before = text.layout_calls();
    const auto first = lines.lines[0].galley();
    // The cost of the first read in layout calls. Later reads are measured against the same
    // starting count, so any extra call makes the totals differ.
    const std::uint64_t made = text.layout_calls() - before;
    EXPECT_GE(made, lines.lines.size());  // every line of the paragraph at once
    EXPECT_EQ(lines.lines[1].galley(), lines.lines[1].galley());
    EXPECT_EQ(lines.lines[0].galley(), first);
    EXPECT_EQ(text.layout_calls() - before, made);
    forget_recent_line_galleys();
    // The local first still owns the galley after the thread's store is emptied, and the line
    // finds that same object again instead of making another.
    EXPECT_EQ(lines.lines[0].galley(), first) << "held by the caller";
}

}  // namespace
}  // namespace voru
