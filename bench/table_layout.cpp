// Lays out a generated table of six columns, with a table style, banded shading and
// borders, at 1,000 and at 5,000 rows (or at the two row counts given as arguments), and
// prints both times and their ratio: table layout should grow linearly with its rows.

#include "voru/layout/tables/table_layout.hpp"

#include "bench/timing.hpp"
#include "docx/body/table.hpp"
#include "docx/styles/styles.hpp"
#include "platform/text_system.hpp"
#include "voru/layout/session/layout_session.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t kColumns = 6;
constexpr float kColumnWidth = 601.0F;

const char* const kWords[] = {"cell", "row", "table", "grid", "value", "total", "item", "price", "count", "name"};

// The styleId "Banded" has to match the tblStyle value written by table_xml, or the table would
// not pick up these borders, shading and bold first row.
const std::string kStyles =
    "<w:styles><w:style w:type=\"table\" w:styleId=\"Banded\"><w:tblPr><w:tblBorders>"
    "<w:top w:val=\"single\" w:sz=\"4\"/><w:bottom w:val=\"single\" w:sz=\"4\"/><w:insideH w:val=\"single\" "
    "w:sz=\"2\"/></w:tblBorders></w:tblPr><w:tblStylePr w:type=\"band1Horz\"><w:tcPr><w:shd w:fill=\"EEEEEE\"/>"
    "</w:tcPr></w:tblStylePr><w:tblStylePr w:type=\"firstRow\"><w:rPr><w:b/></w:rPr></w:tblStylePr></w:style>"
    "</w:styles>";

std::string table_xml(std::size_t rows) {
    // The look value 04A0 is 0400 + 0080 + 0020: no column bands, first column and first row on.
    // The row-band switch-off bit (0200) stays clear, so the band1Horz shading applies.
    std::string xml =
        "<w:tbl><w:tblPr><w:tblStyle w:val=\"Banded\"/><w:tblW w:w=\"9000\" w:type=\"dxa\"/>"
        "<w:tblLook w:val=\"04A0\"/></w:tblPr><w:tblGrid>";
    for (std::size_t c = 0; c < kColumns; ++c) xml += "<w:gridCol w:w=\"1500\"/>";
    xml += "</w:tblGrid>";
    // The seed runs on across cells and rows, so the words keep cycling instead of starting again
    // in each cell: row 0 begins "cell", "row table", "grid value total".
    std::size_t seed = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        xml += "<w:tr>";
        for (std::size_t c = 0; c < kColumns; ++c) {
            xml += "<w:tc><w:tcPr><w:tcW w:w=\"1500\" w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:t>";
            // Cells hold one to four words, shifted by one each row: row 0 has 1, 2, 3, 4, 1, 2.
            // The pattern repeats every four rows with 60 words in all, so the text per row
            // averages the same at both default sizes.
            for (std::size_t w = 0; w < 1 + (r + c) % 4; ++w) {
                if (w != 0) xml += ' ';
                xml += kWords[seed++ % std::size(kWords)];
            }
            xml += "</w:t></w:r></w:p></w:tc>";
        }
        xml += "</w:tr>";
    }
    return xml + "</w:tbl>";
}

// Generating and parsing the XML happen once, before the clock runs; just the layout calls are
// timed, and the fastest of three is returned. Each round overwrites `cells` with the same table's
// count. A table that does not parse gives 0 and leaves `cells` as it was.
double lay_out(voru::LayoutSession& session, const docx::Styles& styles, std::size_t rows, std::size_t& cells) {
    const auto table = docx::Table::parse(table_xml(rows));
    if (!table) {
        std::fprintf(stderr, "the generated table does not read\n");
        return 0;
    }
    return bench::best_ms(3, [&] { cells = voru::layout_table(session, styles, *table, kColumnWidth).cells.size(); });
}

// A missing argument, a zero or text without a leading number (which strtoull reads as 0) gives
// the fallback, so the row count is never zero.
std::size_t rows_argument(int argc, char** argv, int index, std::size_t fallback) {
    if (argc <= index) return fallback;
    const std::size_t rows = std::strtoull(argv[index], nullptr, 10);
    return rows > 0 ? rows : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t small_rows = rows_argument(argc, argv, 1, 1000);
    const std::size_t rows = rows_argument(argc, argv, 2, 5000);
    platform::TextSystem text;
    voru::LayoutSession session(text);
    const docx::Styles styles = docx::Styles::parse(kStyles);
    std::size_t small_cells = 0;
    std::size_t cells = 0;
    const double small_ms = lay_out(session, styles, small_rows, small_cells);
    const double ms = lay_out(session, styles, rows, cells);
    // The linear figure is worked out from the row counts, since arguments can change them: the
    // defaults give 5000 / 1000 = 5.00.
    std::printf(
        "table layout: %zu rows (%zu cells) %.2f ms; %zu rows (%zu cells) %.2f ms; ratio %.2f (linear is %.2f)\n",
        small_rows, small_cells, small_ms, rows, cells, ms, ms / small_ms,
        static_cast<double>(rows) / static_cast<double>(small_rows));
    return 0;
}
