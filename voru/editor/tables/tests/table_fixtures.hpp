#pragma once
// A small set of tables the table command tests share: regular, ragged (rows that
// skip grid columns), merged across and down, revision-marked and nested, each with
// a paragraph after it; and readings of a table's XML that the tests compare.

#include "docx/tables/table_grid.hpp"
#include "voru/editor/tables/body_tables.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/editor/tables/frame/table_target.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace voru::test {

inline std::string tc(std::string_view tcpr, std::string_view text) {
    std::string xml = "<w:tc>";
    if (!tcpr.empty()) xml.append("<w:tcPr>").append(tcpr).append("</w:tcPr>");
    return xml.append(text.empty() ? "<w:p/>" : para(text)).append("</w:tc>");
}

inline std::string grid_table(std::size_t columns, std::string_view rows) {
    std::string xml = "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid>";
    for (std::size_t i = 0; i < columns; ++i) xml.append("<w:gridCol w:w=\"").append(std::to_string(1000 * (i + 1))).append("\"/>");
    return xml.append("</w:tblGrid>").append(rows).append("</w:tbl>");
}

struct TableFixture {
    std::string name;
    std::string table;  // one w:tbl
};

inline const std::vector<TableFixture>& table_fixtures() {
    static const std::vector<TableFixture> fixtures = {
        {"regular", grid_table(3, row(tc("", "a1") + tc("", "a2") + tc("", "a3")) +
                                      row(tc("", "b1") + tc("", "b2") + tc("", "b3")) +
                                      row(tc("", "c1") + tc("", "c2") + tc("", "c3")))},
        {"ragged", grid_table(4, "<w:tr><w:trPr><w:gridBefore w:val=\"1\"/></w:trPr>" + tc("", "r0a") +
                                     tc("", "r0b") + tc("", "r0c") + "</w:tr>" +
                                     "<w:tr><w:trPr><w:gridAfter w:val=\"1\"/></w:trPr>" + tc("", "r1a") +
                                     tc("", "r1b") + tc("", "r1c") + "</w:tr>" +
                                     row(tc("", "r2a") + tc("", "r2b") + tc("", "r2c") + tc("", "r2d")))},
        {"merged", grid_table(3, row(tc("<w:gridSpan w:val=\"2\"/>", "m0") + tc("", "m0c")) +
                                     row(tc("<w:vMerge w:val=\"restart\"/>", "v") + tc("", "m1b") + tc("", "m1c")) +
                                     row(tc("<w:vMerge/>", "") + tc("", "m2b") + tc("", "m2c")) +
                                     row(tc("<w:vMerge/>", "") + tc("", "m3b") + tc("", "m3c")))},
        {"tracked",
         grid_table(2, "<w:tr><w:trPr><w:ins w:id=\"1\" w:author=\"A\" w:date=\"2024-01-01T00:00:00Z\"/></w:trPr>" +
                           tc("", "t0a") +
                           "<w:tc><w:p><w:ins w:id=\"2\" w:author=\"A\" w:date=\"2024-01-01T00:00:00Z\"><w:r><w:t>t0b"
                           "</w:t></w:r></w:ins></w:p></w:tc></w:tr>"
                           "<w:tr><w:tblPrEx><w:tblBorders/></w:tblPrEx>" +
                           "<w:tc><w:p><w:del w:id=\"3\" w:author=\"A\" w:date=\"2024-01-01T00:00:00Z\"><w:r><w:delText>"
                           "gone</w:delText></w:r></w:del><w:r><w:t>t1a</w:t></w:r></w:p></w:tc>" +
                           tc("<w:cellIns w:id=\"4\" w:author=\"A\" w:date=\"2024-01-01T00:00:00Z\"/>", "t1b") + "</w:tr>" +
                           row(tc("", "t2a") + tc("", "t2b")))},
        {"nested", grid_table(2, row(tc("", "n0a") + "<w:tc>" + para("outer") +
                                     grid_table(2, row(tc("", "inner1") + tc("", "inner2"))) + "<w:p/></w:tc>") +
                                     row(tc("", "n1a") + tc("", "n1b")) + row(tc("", "n2a") + tc("", "n2b")))},
    };
    return fixtures;
}

inline const TableFixture& table_fixture(std::string_view name) {
    for (const TableFixture& fixture : table_fixtures())
        if (fixture.name == name) return fixture;
    throw std::logic_error("no such table fixture");
}

// An editor over the table and a paragraph after it.
inline Editor table_editor(std::string_view table) { return editor_of(std::string(table) + para("after")); }

// Puts the caret at the start of a cell, or spans a cell range from `anchor` to `focus`.
inline void target_cells(Editor& editor, docx::CellPos anchor, std::optional<docx::CellPos> focus = std::nullopt) {
    const docx::CellPos caret = focus.value_or(anchor);
    const Place place = cell_place(0, caret.row, caret.cell, 0, 0);
    if (focus)
        editor.select_cells(CellRangeSelection{0, anchor.row, anchor.cell, focus->row, focus->cell});
    else
        editor.select_exactly(Selection{place, place});
}

// The table block's XML as the document would write it.
inline std::string table_xml(const Editor& editor, std::size_t block = 0) {
    const docx::ElementBlock* element = editor.document().body.blocks.at(block)->element();
    return element && element->table ? element->table->to_xml() : std::string();
}

// The editor's document saved and opened again.
inline Editor saved_and_reopened(Editor& editor) {
    auto saved = editor.save_to_bytes();
    EXPECT_TRUE(saved);
    if (!saved) std::abort();
    auto reopened = Editor::open(**saved, std::nullopt, "reopened");
    EXPECT_TRUE(reopened) << (reopened ? "" : reopened.error());
    if (!reopened) std::abort();
    return std::move(*reopened);
}

// The grid the reader finds: per row, "<n" for gridBefore, each cell as its first
// column with "xN" for a span and R or C for a merge's restart or continuation, ">n"
// for gridAfter; rows joined with "|". Empty when the grid reader rejects the table.
inline std::string grid_shape(std::string_view table) {
    const auto grid = docx::TableGrid::parse(table);
    if (!grid) return {};
    std::string shape;
    for (const docx::GridRow& row : grid->rows) {
        if (&row != &grid->rows.front()) shape += '|';
        std::string cells;
        if (row.grid_before) cells += "<" + std::to_string(row.grid_before);
        for (const docx::GridCell& cell : row.cells) {
            if (!cells.empty()) cells += ' ';
            cells += std::to_string(cell.grid_col);
            if (cell.grid_span > 1) cells += "x" + std::to_string(cell.grid_span);
            if (cell.vmerge == docx::VMerge::Restart) cells += 'R';
            if (cell.vmerge == docx::VMerge::Continue) cells += 'C';
        }
        if (row.grid_after) cells += " >" + std::to_string(row.grid_after);
        shape += cells;
    }
    return shape;
}

// The text of each cell of the table in row order (nested tables' cells within their
// cell's text); none when the table does not read.
inline std::vector<std::string> cell_texts(std::string_view table) {
    std::vector<std::string> texts;
    const std::optional<docx::Table> parsed = docx::Table::parse(table);
    if (!parsed) return texts;
    TableCellCursor cursor{&*parsed};
    while (std::optional<std::string> text = next_table_cell_text(cursor)) texts.push_back(std::move(*text));
    return texts;
}

// Whether every text of `before` that is not blank and holds none of the `deleted`
// texts is found within some text of `after`.
inline bool texts_kept(const std::vector<std::string>& before, const std::vector<std::string>& after,
                       const std::vector<std::string>& deleted) {
    for (const std::string& text : before) {
        if (text.find_first_not_of('\n') == std::string::npos) continue;
        const auto holds = [&](const std::string& gone) {
            return gone.find_first_not_of('\n') != std::string::npos && text.contains(gone);
        };
        if (std::ranges::any_of(deleted, holds)) continue;
        if (std::ranges::none_of(after, [&](const std::string& a) { return a.contains(text); })) return false;
    }
    return true;
}

}  // namespace voru::test
