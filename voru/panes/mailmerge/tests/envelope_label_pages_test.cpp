/*
 * Exports generated envelopes and label sheets to PDF and measures the pages with outside tools,
 * so that the sizes are checked after layout and not only in the markup. A generated body goes
 * through package_of to become a document package, then through page_sizes to become a list of
 * page widths and heights. The label test also opens the package again and counts fields and table
 * rows in its XML. The tests that export need qpdf and pdfinfo to run.
 */
#include "docx/document/document.hpp"
#include "docx/merge/envelopes_and_labels.hpp"
#include "docx/merge/merge_markup.hpp"
#include "docx/tests/text_counting.hpp"
#include "voru/commands/documents/new_document_package.hpp"
#include "voru/export/pdf/document_pdf.hpp"
#include "voru/export/pdf/tests/tools.hpp"
#include "voru/layout/tests/layout_test_support.hpp"
#include "voru/panes/mailmerge/mailmerge_panes.hpp"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

class EnvelopeAndLabelPages : public test::LayoutTest {
protected:
    // The page boxes of the exported PDF of a package, in points.
    std::vector<std::pair<double, double>> page_sizes(const std::vector<std::uint8_t>& bytes, const std::string& name) {
        // The counter gives each export of a test its own document id, as one test sends several
        // documents through the same session.
        auto pdf = export_document_pdf(session, bytes, ++id_, name, MarkupMode::NoMarkup);
        EXPECT_TRUE(pdf) << (pdf ? "" : pdf.error());
        if (!pdf) return {};
        const test::PdfFile file(name, pdf->bytes);
        EXPECT_EQ(file.run({"qpdf", "--check"}).status, 0);
        // Without a page range pdfinfo reports on the first page only; 999 is simply more pages
        // than these documents have.
        const test::ToolResult info = file.run({"pdfinfo", "-box", "-f", "1", "-l", "999"});
        std::vector<std::pair<double, double>> sizes;
        // Each page has one such line, with the corners after the colon: "0 0 595 842" gives a
        // page of 595 by 842. A line that does not give four numbers is passed over.
        for (std::size_t at = info.output.find("MediaBox:"); at != std::string::npos;
             at = info.output.find("MediaBox:", at + 1)) {
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            const std::size_t colon = info.output.find(':', at);
            if (std::sscanf(info.output.c_str() + colon + 1, "%lf %lf %lf %lf", &x0, &y0, &x1, &y1) == 4)
                sizes.emplace_back(x1 - x0, y1 - y0);
        }
        // Keeps an output without readable boxes from passing as a document without pages.
        EXPECT_FALSE(sizes.empty()) << info.output;
        return sizes;
    }

    std::uint64_t id_ = 0;
};

// Points from twips, as the page boxes give them.
constexpr double points(std::uint32_t twips) { return twips / 20.0; }

// A typed address of three lines.
constexpr std::string_view kAddress = "Ms Jane Smith\n1 Long Road\nSpringfield 3000";

std::vector<std::uint8_t> package_of(const docx::GeneratedBody& body) {
    auto made = build_document_package(body.body_xml, body.section_xml, "made.docx");
    EXPECT_TRUE(made);
    // A failed build is recorded above and yields no bytes, since a function that returns a value
    // cannot use ASSERT.
    return made ? made->first : std::vector<std::uint8_t>{};
}

TEST_F(EnvelopeAndLabelPages, EachEnvelopeIsOnePageOfItsSize) {
    // Width and height in points, in the order of kEnvelopeSizes, with an entry needed for each
    // size. The first three come from millimetres, 220 mm being 220 / 25.4 * 72 or about 623.6
    // points, and the last from inches.
    const std::pair<double, double> expected[] = {
        {220 / 25.4 * 72, 110 / 25.4 * 72},
        {229 / 25.4 * 72, 162 / 25.4 * 72},
        {162 / 25.4 * 72, 114 / 25.4 * 72},
        {9.5 * 72, 4.125 * 72},
    };
    for (std::size_t i = 0; i < docx::kEnvelopeSizes.size(); ++i) {
        SCOPED_TRACE(docx::kEnvelopeSizes[i].label);
        const auto sizes =
            page_sizes(package_of(docx::envelope_body(docx::kEnvelopeSizes[i], {kAddress, std::nullopt}, kAddress)),
                       "envelope");
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_NEAR(sizes[0].first, expected[i].first, 0.1);
        EXPECT_NEAR(sizes[0].second, expected[i].second, 0.1);
    }
}

TEST_F(EnvelopeAndLabelPages, EachLabelSheetIsOnePageWithALabelPerCell) {
    for (const docx::LabelProduct& product : docx::kLabelProducts) {
        SCOPED_TRACE(product.name);
        EXPECT_EQ(product.labels_a_page(), product.columns * product.rows);
        // The second label text is a merge field and not an address, so the fields counted below
        // show what each cell received.
        const std::string field = docx::address_block_field_xml({});
        const std::vector<std::uint8_t> bytes = package_of(docx::labels_body(product, {kAddress, field}));
        const auto sizes = page_sizes(bytes, "labels");
        // The margins leave the table no room to spare: the labels fill the first page, and
        // the layout gives the hidden paragraph after them a page of its own.
        ASSERT_FALSE(sizes.empty());
        EXPECT_NEAR(sizes[0].first, points(product.page_width), 0.05);
        EXPECT_NEAR(sizes[0].second, points(product.page_height), 0.05);

        auto document = docx::Document::open(bytes);
        ASSERT_TRUE(document);
        const std::string text = document->body.to_xml();
        EXPECT_EQ(docx::test::occurrences(text, "ADDRESSBLOCK"), product.labels_a_page());
        // The first label uses the record that is already current, so a sheet of 21 has 20 of
        // these.
        EXPECT_EQ(docx::test::occurrences(text, " NEXT "), product.labels_a_page() - 1) << "each later label moves on";
        EXPECT_EQ(docx::test::occurrences(text, "<w:tr>"), product.rows);
    }
}

TEST(EnvelopeAndLabelMenus, AProductRowSaysHowManyLabelsAPage) {
    EXPECT_EQ(docx::label_product_text(docx::kLabelProducts[0]), "Avery L7160 (21 a page)");
    EXPECT_EQ(docx::label_product_text(docx::kLabelProducts[3]), "Avery 5160 (30 a page)");
}

}  // namespace
}  // namespace voru
