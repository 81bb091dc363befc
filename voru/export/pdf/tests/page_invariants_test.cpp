// Two invariants of every exported page, over the fixture documents and small documents
// made for each way a page went wrong: no word is drawn over another, and the words the
// PDF gives back are, as a multiset, the words the document shows (its body and cells,
// the header and footer of each page, its notes), so that none is lost or drawn twice.

#include "docx/tests/zip_test_support.hpp"
#include "voru/export/export_drawing.hpp"
#include "voru/export/pdf/tests/page_fixtures.hpp"
#include "voru/export/pdf/tests/page_words.hpp"
#include "voru/export/pdf/write_pdf.hpp"
#include "voru/export/tests/visible_words.hpp"
#include "voru/layout/tests/layout_test_support.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace voru {
namespace {

// The words of `from` not matched by one in `against`, each as often as it is missing.
std::vector<std::string> unmatched(std::vector<std::string> from, std::vector<std::string> against) {
    std::ranges::sort(from);
    std::ranges::sort(against);
    std::vector<std::string> out;
    std::ranges::set_difference(from, against, std::back_inserter(out));
    return out;
}

std::string listed(const std::vector<std::string>& words) {
    std::ostringstream out;
    for (std::size_t i = 0; i < words.size() && i < 30; ++i) out << (i ? " " : "") << words[i];
    if (words.size() > 30) out << " ... (" << words.size() << ")";
    return out.str();
}

class PageInvariants : public test::LayoutTest {
protected:
    // Exports the package and checks both invariants; gives the number of pages.
    std::size_t expect_invariants(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        SCOPED_TRACE(name);
        auto document = docx::Document::open(bytes);
        EXPECT_TRUE(document) << name;
        if (!document) return 0;
        std::vector<std::optional<PageNumberInfo>> numbers;
        std::vector<std::string> repeated;  // header rows drawn again, legitimately twice
        PaintList drawing;
        {
            const ScopedViewFlags print(session.view, print_view_flags(session.view, MarkupMode::NoMarkup));
            const ExportDrawingLayout laid_out = lay_out_export_drawing(session, *document, ++id_, 1);
            numbers = number_pages(*document, laid_out.pages.result.layout->blocks, laid_out.pages.frames);
            repeated =
                test::repeated_header_words(*document, laid_out.pages.frames, laid_out.pages.result.layout->blocks);
            drawing = paint_export_drawing(session, *document, laid_out);
        }
        const test::PdfFile file(name, write_pdf(drawing, name));
        const std::vector<test::PdfPageWords> pages = test::pdf_page_words(file);
        EXPECT_EQ(pages.size(), drawing.size());

        std::vector<std::string> found;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const auto overlaps = test::overlapping_words(pages[p]);
            EXPECT_TRUE(overlaps.empty()) << "page " << p + 1 << ": " << overlaps.size() << " words over others, first \""
                                          << overlaps.front().first.text << "\" and \"" << overlaps.front().second.text
                                          << "\"";
            for (const test::PdfWord& word : pages[p]) found.push_back(word.text);
        }
        std::vector<std::string> expected = test::body_and_note_words(*document);
        const std::vector<std::string> chrome = test::header_footer_words(*document, numbers);
        expected.insert(expected.end(), chrome.begin(), chrome.end());
        expected.insert(expected.end(), repeated.begin(), repeated.end());
        const std::vector<std::string> missing = unmatched(expected, found);
        const std::vector<std::string> extra = unmatched(found, expected);
        EXPECT_TRUE(missing.empty()) << "not on any page: " << listed(missing);
        EXPECT_TRUE(extra.empty()) << "on a page but not shown by the document, or twice: " << listed(extra);
        return pages.size();
    }

private:
    std::uint64_t id_ = 0;
};

// Every fixture of both test data folders, and the documents made in Chinese, Japanese
// and Korean and with header rows repeated on every page.
TEST_F(PageInvariants, FixtureDocuments) {
    std::size_t checked = 0;
    for (const std::filesystem::path folder : {VORU_TEST_DATA, VORU_FIXTURES})
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::filesystem::path& path = entry.path();
            if (path.extension() != ".docx") continue;
            std::ifstream in(path, std::ios::binary);
            expect_invariants(path.stem().string(),
                              {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
            ++checked;
        }
    EXPECT_GT(checked, 0U);
    expect_invariants("cjk", test::cjk_package());
    EXPECT_EQ(expect_invariants("header-rows", test::header_rows_package(120, true)), 3U);
}

TEST_F(PageInvariants, DocumentsMadeForEachFault) {
    const std::pair<const char*, std::function<std::vector<std::uint8_t>()>> cases[] = {
        {"notes-heavy", test::notes_heavy_package},
        {"long-table", test::long_table_package},
        {"letterhead", test::letterhead_package},
        {"continuous-columns", test::continuous_columns_package},
        {"cell-notes-and-lists", test::cell_notes_and_lists_package},
        {"content-control-notes", test::content_control_notes_package},
    };
    for (const auto& [name, make] : cases) expect_invariants(name, make());
}

// A content control's paragraphs break across pages between their lines and show
// their list markers as the same paragraphs do in the body: the same pages, the same words.
TEST_F(PageInvariants, ContentControlsPaginateLikeTheBody) {
    const std::size_t in_body = expect_invariants("in the body", test::content_control_package(false));
    EXPECT_GE(in_body, 3U);
    EXPECT_EQ(expect_invariants("in a content control", test::content_control_package(true)), in_body);
}

// A row taller than a page continues on the next page between the lines of its cells,
// whether or not it may split, rather than lose its lines past the page's foot.
TEST_F(PageInvariants, RowsTallerThanAPageContinueOnTheNextPage) {
    struct Case {
        const char* name;
        std::size_t columns, lines;
        bool cant_split;
        std::size_t pages;  // 0: not reasoned
    };
    // 648 points of body hold 27 lines at 24 points: 80 lines take 27 + 27 + 26, and the
    // empty paragraph after the table fits below them. Beside a cell at 36 points the
    // lines meet every 72 points, nine times a page: still 27 + 27 + 26 of the first
    // cell, while the second's 80 lines run on to a fifth page (18 + 18 + 18 + 18 + 8).
    const Case cases[] = {
        {"80 lines", 1, 80, false, 3},
        {"80 lines that cannot split", 1, 80, true, 3},
        {"160 lines in two cells", 2, 80, false, 5},
        {"3,000 words", 1, 0, false, 0},
        {"3,000 words in each of two cells that cannot split", 2, 0, true, 0},
    };
    for (const Case& c : cases) {
        const std::size_t pages = expect_invariants(c.name, test::tall_row_package(c.columns, c.lines, c.cant_split));
        if (c.pages != 0) EXPECT_EQ(pages, c.pages) << c.name;
    }
}

}  // namespace
}  // namespace voru
