// Random edits to a long document: after each one, the layout that reuses what the
// session kept equals a layout from scratch, block by block.

#include "docx/body/block_text.hpp"
#include "docx/format/paragraph_format.hpp"
#include "docx/format/run_format.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/layout/body_layout.hpp"
#include "voru/layout/tests/body_layout_support.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace voru {
namespace {

// One decimal list level, so each item's number depends on the items before it: joining or
// splitting an item early in the document changes the numbers of later items that were not edited.
constexpr std::string_view kNumbering =
    R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/>)"
    R"(<w:lvlText w:val="%1."/><w:pPr><w:ind w:left="720" w:hanging="360"/></w:pPr></w:lvl></w:abstractNum>)"
    R"(<w:num w:numId="1"><w:abstractNumId w:val="1"/></w:num></w:numbering>)";

// The ids 1 and 2 match the two references that generated_body writes.
constexpr std::string_view kFootnotes =
    R"(<w:footnotes xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:footnote w:id="1"><w:p><w:r><w:t>The first note.</w:t></w:r></w:p></w:footnote>)"
    R"(<w:footnote w:id="2"><w:p><w:r><w:t>The second note.</w:t></w:r></w:p></w:footnote></w:footnotes>)";

// About `pages` pages of varied paragraphs, list items, a table every so often and two
// footnote references.
std::string generated_body(std::size_t pages) {
    const std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu ";
    std::string body;
    // Nine blocks a page plus extras: 30 pages give 270 rounds.
    for (std::size_t i = 0; i < pages * 9; ++i) {
        std::string text;
        // Two to six repeats of the twelve words, so paragraphs differ in length.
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
        // Rounds 20, 60, 100 and so on add a table, a block without a paragraph that the edits
        // have to step over.
        if (i % 40 == 20) {
            body +=
                "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>left</w:t></w:r></w:p></w:tc>"
                "<w:tc><w:p><w:r><w:t>right</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
        }
        if (i == 5 || i == pages * 4) {
            body += "<w:p><w:r><w:t>noted</w:t></w:r><w:r><w:footnoteReference w:id=\"" +
                    std::to_string(i == 5 ? 1 : 2) + "\"/></w:r></w:p>";
        }
    }
    return body;
}

std::size_t char_count_of(const docx::Body& body, std::size_t block) {
    return docx::char_count(docx::block_text(*body.blocks[block]));
}

// The second session has a text system of its own, so it takes nothing from what the fixture's
// session keeps. The text system is declared first because the session is constructed from it.
class IncrementalLayoutTest : public test::LayoutTest {
protected:
    platform::TextSystem scratch_text;
    LayoutSession scratch{scratch_text};
};

TEST_F(IncrementalLayoutTest, EveryEditLaysOutLikeAWholeLayout) {
    constexpr std::size_t kPages = 30;
    constexpr int kEdits = 200;
    docx::Document document =
        test::document_of(generated_body(kPages), {{"numbering.xml", "numbering", std::string(kNumbering)},
                                                   {"footnotes.xml", "footnotes", std::string(kFootnotes)}});
    // A fixed seed repeats the same edits on each run with a given standard library, so a reported
    // edit number can be reproduced.
    std::mt19937 random(27);
    // Needs `below` of at least 1: with 0, `below - 1` would wrap round to the largest size.
    const auto pick = [&](std::size_t below) {
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(random);
    };

    (void)layout_body(session, document, {});
    // The layout above has filled the session, so even the first edit is laid out over kept
    // results.
    for (int edit = 0; edit < kEdits; ++edit) {
        docx::Body& body = document.body;
        // Leaving out the last two blocks keeps `block + 2` valid for the deletion below: of 10
        // blocks, 0 to 7 are picked and the deletion reaches 9 at most. The size is read afresh
        // because splits and deletions change it.
        const std::size_t block = pick(body.blocks.size() - 2);
        if (!body.blocks[block]->paragraph()) continue;
        // The end of the paragraph counts as a place too, hence one more than its characters.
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
                // Leaves only the switch: the unchanged document is still laid out and compared.
                if (!body.blocks[last]->paragraph()) break;
                (void)body.delete_range(docx::Pos{block, at}, docx::Pos{last, pick(char_count_of(body, last) + 1)});
                break;
            }
            default:
                // Edits 4, 14, 24 make the text before `at` bold, which can move line breaks;
                // edits 9, 19, 29 change only the paragraph's spacing.
                if (edit % 10 == 4) {
                    docx::set_run_properties(body.blocks, block, 0, at, "<w:rPr><w:b/></w:rPr>");
                } else {
                    docx::set_paragraph_spacing(body.blocks, block, 240, 360);
                }
        }
        const auto memoised = layout_body(session, document, {}).layout;
        // Without this the second session would reuse lines from its previous round, and the
        // comparison would no longer be with a layout from scratch.
        scratch.line_memo.reset();
        const auto whole = layout_body(scratch, document, {}).layout;
        test::expect_same_layout(*memoised, *whole);
        // Stops at the first edit that differs, since later rounds build on the same document and
        // session.
        ASSERT_FALSE(HasFailure()) << "after edit " << edit;
    }
}

}  // namespace
}  // namespace voru
