// Sorts a 5,000-row table by a column: one parse of its grid and cell texts, a stable
// sort of the row order, and one pass of edits that moves the rows.

#include "docx/tables/table_sort.hpp"

#include "bench/timing.hpp"
#include "docx/tables/table_convert.hpp"
#include "docx/tables/table_grid.hpp"
#include "docx/tables/table_row_moves.hpp"

#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

namespace {

std::string generate_table(int rows) {
    std::string xml = R"(<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr><w:tblGrid>)"
                      R"(<w:gridCol w:w="3000"/><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/></w:tblGrid>)";
    for (int r = 0; r < rows; ++r) {
        const std::string cells[] = {"Item " + std::to_string((r * 7919) % rows), std::to_string((r * 104729) % 10007),
                                     r % 5 == 0 ? std::string("n/a") : std::to_string(r % 97) + ".5"};
        xml += "<w:tr>";
        for (const std::string& text : cells)
            xml += "<w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:t>" + text +
                   "</w:t></w:r></w:p></w:tc>";
        xml += "</w:tr>";
    }
    return xml + "</w:tbl>";
}

}  // namespace

int main() {
    const std::string table = generate_table(5000);
    const auto start = bench::Clock::now();
    const auto grid = docx::TableGrid::parse(table);
    const auto texts = docx::table_cell_texts(table);
    if (!grid || !texts) {
        std::fprintf(stderr, "error: the generated table does not read\n");
        return 1;
    }
    std::vector<std::size_t> rows(texts->size());
    std::iota(rows.begin(), rows.end(), 0);
    const docx::TableSortContext context{*grid, 1, *texts};
    const std::vector<std::size_t> order = docx::sorted_row_order(context, false, std::move(rows));
    docx::MovedRows moves{*grid, order, 0, 0};
    std::vector<docx::XmlEdit> edits;
    while (auto edit = docx::moved_rows_next(moves)) edits.push_back(std::move(*edit));
    const std::string sorted = docx::apply_xml_edits(table, std::move(edits));
    const double ms = bench::ms_since(start);
    std::printf("sorted a table of %zu rows (%.1f MB) by a number column in %.1f ms\n", order.size(),
                static_cast<double>(sorted.size()) / (1 << 20), ms);
    return 0;
}
