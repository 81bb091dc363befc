// Random edits to a long document: after each one, the layout and the pages made with
// what the session kept equal a layout and pages made from scratch, block by block and
// frame by frame.

#include "docx/body/block_text.hpp"
#include "docx/format/paragraph_format.hpp"
#include "docx/format/run_format.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/layout/tests/body_layout_support.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace voru {
namespace {

constexpr std::string_view kNumbering =
    R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/>)"
    R"(<w:lvlText w:val="%1."/><w:pPr><w:ind w:left="720" w:hanging="360"/></w:pPr></w:lvl></w:abstractNum>)"
    R"(<w:num w:numId="1"><w:abstractNumId w:val="1"/></w:num></w:numbering>)";

constexpr std::string_view kFootnotes =
    R"(<w:footnotes xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:footnote w:id="1"><w:p><w:r><w:t>The first note.</w:t></w:r></w:p></w:footnote>)"
    R"(<w:footnote w:id="2"><w:p><w:r><w:t>The second note.</w:t></w:r></w:p></w:footnote></w:footnotes>)";

// About `pages` pages of varied paragraphs, list items, a table every so often and two
// footnote references.
std::string generated_body(std::size_t pages) {
    const std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu ";
    std::string body;
    for (std::size_t i = 0; i < pages * 19; ++i) {
        std::string text;
        for (std::size_t w = 0; w < 2 + i % 5; ++w) text += words;
        switch (i % 9) {
            case 3:
            case 4:
                body +=
                    "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr>"
                    "<w:r><w:t>item " +
                    std::to_string(i) + "</w:t></w:r></w:p>";
                break;
            case 6:
                body +=
                    "<w:p><w:pPr><w:spacing w:before=\"240\" w:after=\"120\"/><w:contextualSpacing/></w:pPr>"
                    "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">" +
                    text + "</w:t></w:r></w:p>";
                break;
            default:
                body += "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
        }
        if (i % 40 == 20) {
            body +=
                "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>left</w:t></w:r></w:p></w:tc>"
                "<w:tc><w:p><w:r><w:t>right</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
        }
        if (i == 5 || i == pages * 9) {
            body += "<w:p><w:r><w:t>noted</w:t></w:r><w:r><w:footnoteReference w:id=\"" +
                    std::to_string(i == 5 ? 1 : 2) + "\"/></w:r></w:p>";
        }
    }
    return body;
}

std::size_t char_count_of(const docx::Body& body, std::size_t block) {
    return docx::char_count(docx::block_text(*body.blocks[block]));
}

bool same_frame(const PageFrame& a, const PageFrame& b) {
    return a.footnotes == b.footnotes && a.column_width == b.column_width && a.endnote_start == b.endnote_start &&
           a.start_block == b.start_block && a.start_line == b.start_line && a.start_y == b.start_y &&
           a.page_rect == b.page_rect && a.setup == b.setup && a.end_y == b.end_y && a.column_offset == b.column_offset;
}

void expect_same_notes(const NotesLayout& a, const NotesLayout& b) {
    ASSERT_EQ(a.notes.size(), b.notes.size());
    for (std::size_t n = 0; n < a.notes.size(); ++n) {
        const NoteLayout& x = a.notes[n];
        const NoteLayout& y = b.notes[n];
        EXPECT_EQ(x.id, y.id);
        EXPECT_EQ(x.height, y.height) << "note " << x.id;
        ASSERT_EQ(x.galleys.size(), y.galleys.size()) << "note " << x.id;
        for (std::size_t g = 0; g < x.galleys.size(); ++g) {
            EXPECT_EQ(x.galleys[g].x, y.galleys[g].x) << "note " << x.id;
            EXPECT_EQ(x.galleys[g].y, y.galleys[g].y) << "note " << x.id;
            EXPECT_TRUE(test::same_galley(x.galleys[g].galley, y.galleys[g].galley)) << "note " << x.id;
        }
    }
}

std::vector<PageFrame> pages_of(const LayoutSession& session, const LayoutResult& result) {
    return paginate(result.layout->blocks, result.layout->section_setups, 0, 0, session.view,
                    {result.footnotes.get(), result.endnotes.get()});
}

class IncrementalLayoutTest : public test::LayoutTest {
protected:
    platform::TextSystem scratch_text;
    LayoutSession scratch{scratch_text};

    // A layout of the document that keeps nothing of an earlier one.
    LayoutResult from_scratch(const docx::Document& document) {
        scratch.line_memo.reset();
        scratch.layout_cache.reset();
        return layout_document(scratch, document, 1, 1);
    }
};

// The document is about 100 pages. The layout from scratch after each of the 200 edits
// is nearly all the test costs, some two minutes in a sanitized debug build.
TEST_F(IncrementalLayoutTest, EveryEditLaysOutAndPaginatesLikeAWholeLayout) {
    constexpr std::size_t kPages = 100;
    constexpr int kEdits = 200;
    docx::Document document =
        test::document_of(generated_body(kPages), {{"numbering.xml", "numbering", std::string(kNumbering)},
                                                   {"footnotes.xml", "footnotes", std::string(kFootnotes)}});
    std::mt19937 random(27);
    const auto pick = [&](std::size_t below) {
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(random);
    };

    std::uint64_t revision = 1;
    const LayoutResult first = layout_document(session, document, 1, revision);
    EXPECT_GE(pages_of(session, first).size(), kPages);
    for (int edit = 0; edit < kEdits; ++edit) {
        docx::Body& body = document.body;
        const std::size_t block = pick(body.blocks.size() - 2);
        if (!body.blocks[block]->paragraph()) continue;
        const std::size_t at = pick(char_count_of(body, block) + 1);
        switch (edit % 5) {
            case 0:
            case 1:
                ASSERT_TRUE(body.insert_text(block, at, edit % 2 ? "x" : "typed words "));
                break;
            case 2:
                ASSERT_TRUE(body.split_paragraph(block, at));
                break;
            case 3: {
                const std::size_t last = block + 1 + pick(2);
                if (!body.blocks[last]->paragraph()) break;
                (void)body.delete_range(docx::Pos{block, at}, docx::Pos{last, pick(char_count_of(body, last) + 1)});
                break;
            }
            default:
                if (edit % 10 == 4) {
                    docx::set_run_properties(body.blocks, block, 0, at, "<w:rPr><w:b/></w:rPr>");
                } else {
                    docx::set_paragraph_spacing(body.blocks, block, 240, 360);
                }
        }
        const LayoutResult memoised = layout_document(session, document, 1, ++revision);
        const LayoutResult whole = from_scratch(document);
        test::expect_same_layout(*memoised.layout, *whole.layout);
        expect_same_notes(*memoised.footnotes, *whole.footnotes);
        const std::vector<PageFrame> pages = pages_of(session, memoised);
        const std::vector<PageFrame> scratch_pages = pages_of(scratch, whole);
        ASSERT_EQ(pages.size(), scratch_pages.size()) << "after edit " << edit;
        for (std::size_t f = 0; f < pages.size(); ++f) {
            EXPECT_TRUE(same_frame(pages[f], scratch_pages[f])) << "frame " << f;
        }
        ASSERT_FALSE(HasFailure()) << "after edit " << edit;
    }
}

}  // namespace
}  // namespace voru
