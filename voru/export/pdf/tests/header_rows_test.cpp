// A long table whose first two rows are header rows: exported to PDF, every page it
// continues on begins with both rows, in order, and the pages are those of the same
// table with the rows written out again at each page's top.

#include "voru/export/pdf/document_pdf.hpp"
#include "voru/export/pdf/tests/page_fixtures.hpp"
#include "voru/export/pdf/tests/page_words.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

class HeaderRows : public test::LayoutTest {
protected:
    std::vector<test::PdfPageWords> exported_pages(std::vector<std::uint8_t> package, const char* name) {
        auto pdf = export_document_pdf(session, std::move(package), ++id_, name, MarkupMode::NoMarkup);
        EXPECT_TRUE(pdf) << (pdf ? "" : pdf.error());
        if (!pdf) return {};
        const test::PdfFile file(name, pdf->bytes);
        std::vector<test::PdfPageWords> pages = test::pdf_page_words(file);
        // In the order of the rows, left to right in each.
        for (test::PdfPageWords& page : pages)
            std::ranges::stable_sort(page, [](const test::PdfWord& a, const test::PdfWord& b) {
                return std::abs(a.y0 - b.y0) > 1 ? a.y0 < b.y0 : a.x0 < b.x0;
            });
        return pages;
    }

private:
    std::uint64_t id_ = 0;
};

TEST_F(HeaderRows, RepeatAtTheTopOfEveryPageTheTableContinuesOn) {
    constexpr std::size_t kRows = 120;
    const std::vector<test::PdfPageWords> pages = exported_pages(test::header_rows_package(kRows, true), "marked");
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        // Page 1 begins with the paragraph before the table.
        const std::size_t first = p == 0 ? 3 : 0;
        ASSERT_GE(pages[p].size(), first + 8);
        const std::vector<std::string> expected = {"headonea0", "headoneb0", "headonea1", "headoneb1",
                                                   "headtwoa0", "headtwob0", "headtwoa1", "headtwob1"};
        for (std::size_t w = 0; w < expected.size(); ++w) EXPECT_EQ(pages[p][first + w].text, expected[w]);
        // Drawn above every other row of the page.
        const float header_bottom = pages[p][first + 7].y1;
        for (std::size_t w = first + 8; w < pages[p].size(); ++w) EXPECT_GT(pages[p][w].y0, header_bottom);
    }

    // The same table without the marks, with the rows the repetition drew written out
    // as rows of their own at the tops of pages 2 and 3, takes as many pages.
    EXPECT_LE(exported_pages(test::header_rows_package(kRows, false), "unmarked").size(), pages.size());
    EXPECT_EQ(exported_pages(test::header_rows_package(kRows + 2 * (pages.size() - 1), false), "written out").size(),
              pages.size());
}

}  // namespace
}  // namespace voru
