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

#include <algorithm>
#include <gtest/gtest.h>
#include <functional>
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

// A table of `rows` rows of two cells, the first two marked as header rows.
std::string table_with_header_rows(std::size_t rows) {
    std::string table = "<w:tbl>";
    for (std::size_t r = 0; r < rows; ++r)
        table += std::string("<w:tr>") + (r < 2 ? "<w:trPr><w:tblHeader/></w:trPr>" : "") +
                 "<w:tc><w:p><w:r><w:t>cell " + std::to_string(r) + "</w:t></w:r></w:p></w:tc>"
                 "<w:tc><w:p><w:r><w:t>other</w:t></w:r></w:p></w:tc></w:tr>";
    return table + "</w:tbl>";
}

// About `pages` pages of varied paragraphs, list items, a table, a content control and
// a block kept as written every so often, and two footnote references; with
// `header_tables`, every ten pages or so a table of a page and a half whose header
// rows repeat on the page it continues on.
std::string generated_body(std::size_t pages, bool header_tables = false) {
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
        if (i % 40 == 30) {
            body +=
                "<w:sdt><w:sdtContent><w:p><w:r><w:t>controlled</w:t></w:r></w:p></w:sdtContent></w:sdt>"
                "<w:customXml w:element=\"kept\"><w:p><w:r><w:t>kept</w:t></w:r></w:p></w:customXml>";
        }
        if (header_tables && i % 190 == 100) body += table_with_header_rows(70);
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
           a.page_rect == b.page_rect && a.setup == b.setup && a.end_y == b.end_y && a.column_offset == b.column_offset &&
           a.repeated_header == b.repeated_header;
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

    // The kept layout and its pages equal those of a layout from scratch.
    void expect_like_a_whole_layout(const LayoutResult& memoised, const docx::Document& document,
                                    const std::string& label) {
        const LayoutResult whole = from_scratch(document);
        test::expect_same_layout(*memoised.layout, *whole.layout);
        const std::vector<PageFrame> pages = pages_of(scratch, whole);
        ASSERT_EQ(memoised.pages->size(), pages.size()) << label;
        for (std::size_t f = 0; f < pages.size(); ++f)
            EXPECT_TRUE(same_frame((*memoised.pages)[f], pages[f])) << label << ", frame " << f;
    }
};

std::string footnotes_with(const std::string& second_note) {
    return R"(<w:footnotes xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
           R"(<w:footnote w:id="1"><w:p><w:r><w:t>The first note.</w:t></w:r></w:p></w:footnote>)"
           R"(<w:footnote w:id="2"><w:p><w:r><w:t xml:space="preserve">)" +
           second_note + "</w:t></w:r></w:p></w:footnote></w:footnotes>";
}

docx::Document generated_document(std::size_t pages, bool header_tables = false) {
    return test::document_of(generated_body(pages, header_tables), {{"numbering.xml", "numbering", std::string(kNumbering)},
                                                     {"footnotes.xml", "footnotes", std::string(kFootnotes)}});
}

std::string words(std::size_t count) {
    std::string text;
    for (std::size_t w = 0; w < count; ++w) text += "word" + std::to_string(w % 7) + " ";
    return text;
}

// The document is about 100 pages, with long tables whose header rows repeat. The layout
// from scratch after each of the 200 edits, and the comparison of every line's galley, made
// again when read, are nearly all the test costs: over ten minutes in a sanitized debug
// build, so ctest runs it on its own (see voru/CMakeLists.txt).
TEST_F(IncrementalLayoutTest, EveryEditLaysOutAndPaginatesLikeAWholeLayout) {
    constexpr std::size_t kPages = 100;
    constexpr int kEdits = 200;
    docx::Document document = generated_document(kPages, true);
    std::mt19937 random(27);
    const auto pick = [&](std::size_t below) {
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(random);
    };
    const auto tables = [](const docx::Body& body) {
        std::vector<std::size_t> found;
        for (std::size_t b = 0; b < body.blocks.size(); ++b)
            if (const docx::ElementBlock* element = body.blocks[b]->element(); element && element->table)
                found.push_back(b);
        return found;
    };

    std::uint64_t revision = 1;
    LayoutResult memoised = layout_document(session, document, 1, revision);
    EXPECT_GE(memoised.pages->size(), kPages);
    EXPECT_GE(std::ranges::count_if(*memoised.pages, [](const PageFrame& frame) { return frame.repeated_header > 0; }),
              9);
    for (int edit = 0; edit < kEdits; ++edit) {
        docx::Body& body = document.body;
        // The paragraph just above a page's foot or at its top, where a change of height
        // moves lines across the break.
        const PageFrame& page = (*memoised.pages)[pick(memoised.pages->size() - 1) + 1];
        const std::size_t at_break = page.start_block - pick(2);
        const std::size_t block = edit % 10 >= 6 ? at_break : pick(body.blocks.size() - 2);
        if (!body.blocks[block]->paragraph()) continue;
        const std::size_t at = pick(char_count_of(body, block) + 1);
        switch (edit % 10) {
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
            case 4:
                docx::set_run_properties(body.blocks, block, 0, at, "<w:rPr><w:b/></w:rPr>");
                break;
            case 5:
                docx::set_paragraph_spacing(body.blocks, block, 240, 360);
                break;
            case 6:
                ASSERT_TRUE(body.insert_text(block, at, words(20 + pick(60))));
                break;
            case 7:
                (void)body.delete_range(docx::Pos{block, 0}, docx::Pos{block, char_count_of(body, block)});
                break;
            case 8: {
                const std::vector<std::size_t> found = tables(body);
                docx::Body* cell = body.table_cell_mut(found[pick(found.size())], 0, pick(2));
                ASSERT_NE(cell, nullptr);
                ASSERT_TRUE(cell->insert_text(0, 0, edit % 20 == 8 ? "x" : words(10 + pick(40))));
                break;
            }
            default:
                document.package.set_part_text("word/footnotes.xml", footnotes_with(words(pick(300))));
        }
        memoised = layout_document(session, document, 1, ++revision);
        const LayoutResult whole = from_scratch(document);
        test::expect_same_layout(*memoised.layout, *whole.layout);
        expect_same_notes(*memoised.footnotes, *whole.footnotes);
        const std::vector<PageFrame> scratch_pages = pages_of(scratch, whole);
        for (const std::vector<PageFrame>* pages : {memoised.pages.get(), whole.pages.get()}) {
            ASSERT_EQ(pages->size(), scratch_pages.size()) << "after edit " << edit;
            for (std::size_t f = 0; f < pages->size(); ++f) {
                EXPECT_TRUE(same_frame((*pages)[f], scratch_pages[f])) << "frame " << f;
            }
        }
        ASSERT_FALSE(HasFailure()) << "after edit " << edit;
    }
}

// What the session does again after one edit: the paragraphs it lays out, whether it
// runs a whole body layout and cuts the whole document into pages again, and, where the
// pages are cut again from the edit on, fewer blocks placed than the bound given.
TEST_F(IncrementalLayoutTest, AnEditLaysOutOnlyTheParagraphsItReplaced) {
    struct Case {
        const char* edit;
        std::function<void(docx::Document&)> apply;
        std::uint64_t built;
        std::uint64_t body_layouts;
        std::uint64_t paginations;
        std::uint64_t placed_below = 0;  // 0: not cut from the edit on
    };
    // Blocks 10 and 11 are plain paragraphs of several lines, 3 a list item, 6 holds a
    // footnote reference, 22 is a table, 100 a paragraph on the fifth page; there are
    // 125 blocks. Two lines more run on to the end.
    const std::vector<Case> cases{
        {"nothing", [](docx::Document&) {}, 0, 0, 0},
        {"a letter", [](docx::Document& d) { ASSERT_TRUE(d.body.insert_text(10, 10, "x")); }, 1, 0, 0},
        {"a letter in a list item", [](docx::Document& d) { ASSERT_TRUE(d.body.insert_text(3, 2, "x")); }, 1, 0, 0},
        {"a letter before a note reference",
         [](docx::Document& d) { ASSERT_TRUE(d.body.insert_text(6, 0, "x")); }, 1, 0, 0},
        {"a line more", [](docx::Document& d) { ASSERT_TRUE(d.body.insert_text(10, 10, words(30))); }, 1, 0, 0,
         62},
        {"a line less", [](docx::Document& d) { (void)d.body.delete_range({10, 0}, {10, 200}); }, 1, 0, 0, 62},
        {"a line more in two places",
         [](docx::Document& d) {
             ASSERT_TRUE(d.body.insert_text(10, 10, words(30)));
             ASSERT_TRUE(d.body.insert_text(30, 0, words(30)));
         },
         2, 0, 0, 125},
        {"a line more in two places pages apart",
         [](docx::Document& d) {
             ASSERT_TRUE(d.body.insert_text(10, 10, words(30)));
             ASSERT_TRUE(d.body.insert_text(100, 0, words(30)));
         },
         2, 0, 0, 125},
        {"a line more before a note reference",
         [](docx::Document& d) { ASSERT_TRUE(d.body.insert_text(6, 0, words(30))); }, 1, 0, 0, 62},
        {"new spacing", [](docx::Document& d) { docx::set_paragraph_spacing(d.body.blocks, 10, 0, 0); }, 1, 1, 1},
        {"a letter in a table",
         [](docx::Document& d) { ASSERT_TRUE(d.body.table_cell_mut(22, 0, 0)->insert_text(0, 0, "x")); }, 1, 1, 1},
        {"a paragraph more", [](docx::Document& d) { ASSERT_TRUE(d.body.split_paragraph(10, 10)); }, 2, 0, 0, 62},
        {"two paragraphs joined",
         [](docx::Document& d) { (void)d.body.delete_range({10, char_count_of(d.body, 10)}, {11, 0}); }, 1, 0, 0, 62},
        {"a paragraph more in a list", [](docx::Document& d) { ASSERT_TRUE(d.body.split_paragraph(3, 2)); }, 2, 1, 1},
        {"a longer note", [](docx::Document& d) {
             d.package.set_part_text("word/footnotes.xml", footnotes_with(words(40)));
         }, 0, 1, 1},
    };
    for (const Case& c : cases) {
        docx::Document document = generated_document(6);
        ASSERT_TRUE(document.body.blocks[22]->element() && document.body.blocks[22]->element()->table) << c.edit;
        ASSERT_EQ(document.body.blocks.size(), 125u);
        LayoutSession fresh{text};
        const std::uint64_t generation = layout_document(fresh, document, 1, 1).generation;
        const std::uint64_t built = fresh.line_memo->built();
        const std::uint64_t body_layouts = fresh.body_layouts;
        const std::uint64_t paginations = fresh.layout_cache->paginations;
        const std::uint64_t placed = fresh.layout_cache->blocks_paginated;
        c.apply(document);
        const LayoutResult memoised = layout_document(fresh, document, 1, 2);
        EXPECT_EQ(fresh.line_memo->built() - built, c.built) << c.edit;
        EXPECT_EQ(fresh.body_layouts - body_layouts, c.body_layouts) << c.edit;
        // Kept by an edit in place that left every block where it was in the body.
        EXPECT_EQ(memoised.generation == generation, c.body_layouts == 0 && document.body.blocks.size() == 125u)
            << c.edit;
        EXPECT_EQ(fresh.layout_cache->paginations - paginations, c.paginations) << c.edit;
        const std::uint64_t placed_again = fresh.layout_cache->blocks_paginated - placed;
        if (c.placed_below > 0) {
            EXPECT_GT(placed_again, 0u) << c.edit;
            EXPECT_LT(placed_again, c.placed_below) << c.edit;
        }
        expect_like_a_whole_layout(memoised, document, c.edit);
        if (HasFatalFailure()) return;
    }
}

// Enter at the start of a long document, in its middle, and once more in the paragraph
// it made: the body and the pages equal a layout made from scratch each time, and only
// the paragraphs the key made are laid out again.
TEST_F(IncrementalLayoutTest, EnterAtTheStartOrInTheMiddleLaysOutLikeAWholeLayout) {
    struct Case {
        const char* where;
        std::size_t block;
        std::size_t at;
    };
    // Block 0 is a plain paragraph; so is block 202, on about the eleventh page.
    const std::vector<Case> cases{{"at the start", 0, 0}, {"in the middle", 202, 17}};
    for (const Case& c : cases) {
        docx::Document document = generated_document(40);
        ASSERT_NE(document.body.blocks[c.block]->paragraph(), nullptr) << c.where;
        std::uint64_t revision = 1;
        (void)layout_document(session, document, 1, revision);
        const std::uint64_t body_layouts = session.body_layouts;
        // Enter, then Enter again at the start of the paragraph it moved down.
        for (const Case& key : {c, Case{c.where, c.block + 1, 0}}) {
            const std::uint64_t built = session.line_memo->built();
            ASSERT_TRUE(document.body.split_paragraph(key.block, key.at)) << c.where;
            const LayoutResult memoised = layout_document(session, document, 1, ++revision);
            EXPECT_EQ(session.line_memo->built() - built, 2u) << c.where;
            EXPECT_EQ(session.body_layouts, body_layouts) << c.where;
            expect_like_a_whole_layout(memoised, document, c.where);
            if (HasFatalFailure()) return;
        }
    }
}

// One block may stand at two places of the body. Replacing it at one place keeps what
// the layout memoised of it for the other, where it is edited next.
TEST_F(IncrementalLayoutTest, ABlockStandingTwiceKeepsItsMemoWhenReplacedAtOnePlace) {
    docx::Document document = generated_document(3);
    document.body.blocks[12] = document.body.blocks[10];
    (void)layout_document(session, document, 1, 1);
    ASSERT_TRUE(document.body.insert_text(10, 0, "x"));
    ASSERT_NE(document.body.blocks[10], document.body.blocks[12]);
    (void)layout_document(session, document, 1, 2);
    const std::uint64_t built = session.line_memo->built();
    ASSERT_TRUE(document.body.insert_text(12, 0, "y"));
    const LayoutResult memoised = layout_document(session, document, 1, 3);
    EXPECT_EQ(session.line_memo->built() - built, 1u);
    test::expect_same_layout(*memoised.layout, *from_scratch(document).layout);
}

// A layout still held elsewhere, as a frame holds the last one while it lays out the
// next, is copied before a paragraph changes in it.
TEST_F(IncrementalLayoutTest, ALayoutStillHeldIsNotChanged) {
    docx::Document document = generated_document(3);
    const LayoutResult before = layout_document(session, document, 1, 1);
    const BlockLayout kept = before.layout->blocks[10];
    ASSERT_TRUE(document.body.insert_text(10, 0, "x"));
    const LayoutResult after = layout_document(session, document, 1, 2);
    EXPECT_NE(before.layout, after.layout);
    EXPECT_TRUE(test::same_block(before.layout->blocks[10], kept));
    EXPECT_FALSE(test::same_block(after.layout->blocks[10], kept));
}

}  // namespace
}  // namespace voru
