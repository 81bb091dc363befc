// Page numbers, headers and footers of a laid-out and paginated fixture document.

#include "docx/sections/sections.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "voru/layout/pages/header_footer_layout.hpp"
#include "voru/layout/pages/layout_driver.hpp"
#include "voru/layout/pages/page_numbering.hpp"
#include "voru/layout/pages/pagination.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

class PageChromeTest : public test::LayoutTest {
protected:
    docx::Document document = docx::Document::open(docx::test::read_test_file("sections.docx")).value();

    // The notes are handed over as raw pointers into `result`, which therefore has to stay alive
    // until paginate returns.
    std::vector<PageFrame> frames() {
        const LayoutResult result = layout_document(session, document, 1, 1);
        const PageNotes notes{result.footnotes.get(), result.endnotes.get()};
        return paginate(result.layout->blocks, result.layout->section_setups, 0, 0, session.view, notes);
    }
};

// Joins the glyphs of each placed line and ends the line with a bar, so a header and a footer of
// one line each read "header|footer|".
std::string shown(const HeaderFooterLayout& layout) {
    std::u32string text;
    for (const PlacedGalley& line : layout.lines) {
        for (const platform::Glyph& glyph : line.galley->glyphs()) text += glyph.chr;
        text += U'|';
    }
    return {text.begin(), text.end()};  // the fixture's texts are ASCII
}

TEST_F(PageChromeTest, FirstPageHeaderOnPageOneOnlyAndPageFieldsPerPage) {
    const std::vector<PageFrame> pages = frames();
    // The same id and revision as in frames(), so the blocks numbered here match those the pages
    // were cut from.
    const LayoutResult result = layout_document(session, document, 1, 1);
    const auto numbers = number_pages(document, result.layout->blocks, pages);
    ASSERT_EQ(pages.size(), 4U);
    std::vector<std::string> shown_pages;
    for (std::size_t k = 0; k < pages.size(); ++k) {
        // A frame that continues a page in a further column would have no number. Here each of the
        // four frames starts a page.
        ASSERT_TRUE(numbers[k]);
        shown_pages.push_back(shown(layout_page_header_footer(session, document, pages[k], *numbers[k])));
    }
    // The total of 4 runs over both sections, while the page number starts again at 1 on the third
    // page.
    const std::vector<std::string> expected = {
        "Section 1 first-page header|Section 1 first-page footer, page 1|",
        "Section 1 header|Section 1 footer, page 2 of 4|",
        "Section 2 header (landscape)|Section 2 footer, page 1|",
        "Section 2 header (landscape)|Section 2 footer, page 2|",
    };
    EXPECT_EQ(shown_pages, expected);
    EXPECT_EQ(numbers[3]->section_pages, 2U);
    EXPECT_EQ(numbers[3]->total, 4U);
}

TEST_F(PageChromeTest, BlockPageNumbersComeFromThePrintLayoutInEveryView) {
    // Taken under the default view, as the reference for the other modes below.
    const std::vector<std::uint32_t> print = block_page_numbers(session, document, 1, 1);
    ASSERT_EQ(print.size(), document.body.blocks.size());
    EXPECT_EQ(print.front(), 1U);
    EXPECT_EQ(print.back(), 2U);  // section 2 restarts at 1 on its own two pages
    // The first entry's block is the one that ends section 1, so the block after it opens section
    // 2.
    const std::size_t first_of_second = docx::section_entries(document.body).at(0).block + 1;
    EXPECT_EQ(print.at(first_of_second), 1U);

    for (const PageGeometryMode mode : {PageGeometryMode::Web, PageGeometryMode::Endless}) {
        // Neither mode nor a doubled zoom may show in the numbers, so the function has to set the
        // view aside while it works.
        session.view.geometry_mode = mode;
        session.view.zoom = 2;
        EXPECT_EQ(block_page_numbers(session, document, 1, 1), print);
        EXPECT_EQ(session.view.geometry_mode, mode);  // the view's flags come back
        EXPECT_EQ(session.view.zoom, 2);
    }
}

}  // namespace
}  // namespace voru
