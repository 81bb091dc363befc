/*
 * Builds envelope and label pages from sample addresses and checks the generated WordprocessingML
 * as text. The envelope cases look at the page section, the frame around the delivery address and
 * the unframed return address; the label cases look at the table grid, margins, spacer rows and
 * cells. Both builders take the typed text together with an optional field, and the merge cases
 * show that a given field takes the place of the typed text. The measurements are read back
 * through one regex helper, so the checks depend on the order of elements and on how each
 * attribute is written.
 */
#include "docx/merge/envelopes_and_labels.hpp"

#include "docx/merge/merge_markup.hpp"
#include "docx/tests/text_counting.hpp"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace docx {
namespace {

using test::occurrences;

// The numbers of every `attribute` in the text, in order.
std::vector<std::uint32_t> values_of(const std::string& text, const std::string& element, const std::string& attribute) {
    // Gives at most one number per tag, since [^>]* keeps the match inside the tag. The \b stops
    // "w:gridCol" from matching a longer element name, and the \s before the attribute stops "w:w"
    // from matching the tail of another name. A tag whose value is missing, negative or not a
    // plain number adds nothing, so the result is then shorter than the list of tags and the
    // comparison fails.
    std::vector<std::uint32_t> values;
    const std::regex pattern("<" + element + "\\b[^>]*\\s" + attribute + "=\"(\\d+)\"");
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        values.push_back(static_cast<std::uint32_t>(std::stoul((*it)[1])));
    return values;
}

TEST(EnvelopeBody, TheDeliveryFrameSitsLeftOfTheMiddleOfALandscapePage) {
    struct Case {
        std::size_t size;
        std::uint32_t x, y, width;
    };
    // The expected x, y and width are written out rather than worked out from the size, so a
    // change to the placement rule or to the order of kEnvelopeSizes shows up here.
    for (const Case& c : {Case{0, 4988, 2806, 6764}, Case{3, 5472, 2673, 7488}}) {
        const EnvelopeSize& size = kEnvelopeSizes[c.size];
        SCOPED_TRACE(size.label);
        const GeneratedBody body = envelope_body(size, {"Ms Jane Smith\n1 Long Road", std::nullopt}, "Me\nHere");
        // The section is compared as one whole string, so attribute order and the zero header,
        // footer and gutter count as well as the page size.
        EXPECT_EQ(body.section_xml, "<w:sectPr><w:pgSz w:w=\"" + std::to_string(size.width) + "\" w:h=\"" +
                                        std::to_string(size.height) +
                                        "\" w:orient=\"landscape\"/><w:pgMar w:top=\"360\" w:right=\"360\" "
                                        "w:bottom=\"360\" w:left=\"360\" w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/>"
                                        "</w:sectPr>");
        // Each delivery line is a paragraph in the same frame; the return address comes first, unframed.
        EXPECT_EQ(values_of(body.body_xml, "w:framePr", "w:x"), (std::vector<std::uint32_t>{c.x, c.x}));
        EXPECT_EQ(values_of(body.body_xml, "w:framePr", "w:y"), (std::vector<std::uint32_t>{c.y, c.y}));
        EXPECT_EQ(values_of(body.body_xml, "w:framePr", "w:w"), (std::vector<std::uint32_t>{c.width, c.width}));
        // Two return lines and two delivery lines, with no empty paragraph between or after them.
        EXPECT_EQ(occurrences(body.body_xml, "<w:p>"), 4u);
        // "Here" is the last return line, so finding it before the first frame proves that the
        // whole return address precedes the delivery address.
        EXPECT_LT(body.body_xml.find("Here"), body.body_xml.find("<w:framePr"));
        EXPECT_NE(body.body_xml.find("1 Long Road"), std::string::npos);
    }
}

TEST(EnvelopeBody, MergingPutsTheAddressBlockInTheFrameInsteadOfTheTypedText) {
    const std::string field = address_block_field_xml({});
    // The field is a single paragraph, so one frame is expected where the two typed lines above
    // needed two. An empty return address must add no frame of its own.
    const GeneratedBody body = envelope_body(kEnvelopeSizes[0], {"typed", field}, "");
    EXPECT_EQ(occurrences(body.body_xml, "<w:framePr"), 1u);
    EXPECT_EQ(occurrences(body.body_xml, "ADDRESSBLOCK"), 1u);
    EXPECT_EQ(body.body_xml.find("typed"), std::string::npos);
}

TEST(LabelsBody, GridMarginsAndRowsFollowTheProduct) {
    struct Case {
        LabelProduct product;
        std::vector<std::uint32_t> grid;
        std::uint32_t right, bottom;
        std::size_t rows;  // label rows and spacer rows
    };
    // After the name come page width and height, top and left margin, label width and height, the
    // two pitches, then labels across and down. A pitch of 3500 over a width of 3000 leaves a gap
    // column of 500, and 2300 over 2000 leaves spacer rows of 300.
    const LabelProduct spaced{"spaced", 11906, 16838, 500, 400, 3000, 2000, 3500, 2300, 2, 3};
    // Right and bottom are what the labels leave of the page. For "spaced" the grid is 3000 + 500
    // + 3000 = 6500 wide, and its 3 label rows and 2 spacers make 5 rows. For "tight" the right
    // margin is 12240 - 270 - 3 * 3960 = 90 and the bottom one 15840 - 720 - 10 * 1440 = 720.
    const Case cases[] = {
        {kLabelProducts[0], {3600, 144, 3600, 144, 3600}, 407, 859, 7},
        {kLabelProducts[1], {5619, 141, 5619}, 263, 859, 7},
        {kLabelProducts[2], {3600, 144, 3600, 144, 3600}, 452, 731, 8},
        {kLabelProducts[3], {3780, 180, 3780, 180, 3780}, 270, 720, 10},
        // Room between rows: a spacer row of the gap's height after every label row but the last.
        {spaced, {3000, 500, 3000}, 11906 - 400 - 6500, 16838 - 500 - (3 * 2000 + 2 * 300), 5},
        // Labels as wide as their pitch: no gap columns.
        {{"tight", 12240, 15840, 720, 270, 3960, 1440, 3960, 1440, 3, 10}, {3960, 3960, 3960}, 90, 720, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product.name);
        const GeneratedBody body = labels_body(c.product, {"Ms Jane Smith\n1 Long Road", std::nullopt});
        EXPECT_EQ(values_of(body.body_xml, "w:gridCol", "w:w"), c.grid);
        EXPECT_EQ(values_of(body.section_xml, "w:pgMar", "w:right"), std::vector<std::uint32_t>{c.right});
        EXPECT_EQ(values_of(body.section_xml, "w:pgMar", "w:bottom"), std::vector<std::uint32_t>{c.bottom});
        EXPECT_EQ(values_of(body.section_xml, "w:pgMar", "w:left"), std::vector<std::uint32_t>{c.product.left_margin});
        EXPECT_EQ(occurrences(body.body_xml, "<w:tr>"), c.rows);
        // Every label row and spacer row holds one cell per grid column.
        EXPECT_EQ(occurrences(body.body_xml, "<w:tc>"), c.rows * c.grid.size());
        // The second address line stands once in each label and never in a gap or spacer cell;
        // "spaced" has 2 * 3 = 6 labels among its 15 cells.
        EXPECT_EQ(occurrences(body.body_xml, "1 Long Road"), c.product.labels_a_page());
        // With a fixed layout Word keeps the grid widths instead of fitting columns to their text,
        // which would shift the labels off the sheet.
        EXPECT_NE(body.body_xml.find("<w:tblLayout w:type=\"fixed\"/>"), std::string::npos);
        // Word needs a paragraph after a table that ends the body. Hidden and one point high (w:sz
        // counts half points), it takes as little room as possible below the last row.
        EXPECT_TRUE(body.body_xml.ends_with("<w:rPr><w:vanish/><w:sz w:val=\"2\"/></w:rPr></w:pPr></w:p>"));
    }
}

TEST(LabelsBody, MergingMovesEveryLabelButTheFirstToTheNextRecipient) {
    const std::string field = address_block_field_xml({});
    const GeneratedBody body = labels_body(kLabelProducts[0], {"typed", field});
    // This product has 7 rows of 3 labels, so 21 address blocks, and a NEXT in 20 of them. A NEXT
    // in the first label as well would pass over the first recipient.
    EXPECT_EQ(occurrences(body.body_xml, "ADDRESSBLOCK"), 21u);
    EXPECT_EQ(occurrences(body.body_xml, " NEXT "), 20u);
    EXPECT_EQ(body.body_xml.find("typed"), std::string::npos);
    // The first label holds the field alone.
    const std::size_t first_cell = body.body_xml.find("<w:tc>");
    // Cells are not nested here, so the text from one cell start to the next is the whole first
    // label.
    const std::size_t second_cell = body.body_xml.find("<w:tc>", first_cell + 1);
    const std::string first = body.body_xml.substr(first_cell, second_cell - first_cell);
    EXPECT_EQ(occurrences(first, "ADDRESSBLOCK"), 1u);
    EXPECT_EQ(occurrences(first, " NEXT "), 0u);
}

}  // namespace
}  // namespace docx
