#pragma once
// Building small w:tbl texts and reading edited ones back in tests of the table edits.

#include "docx/body/body.hpp"
#include "docx/body/table.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace docx::test {

// A cell with the given w:tcPr content (none when empty) and one paragraph of `text`
// (an empty paragraph when `text` is empty).
inline std::string tc(std::string_view tcpr, std::string_view text = "") {
    std::string xml = "<w:tc>";
    if (!tcpr.empty()) xml.append("<w:tcPr>").append(tcpr).append("</w:tcPr>");
    if (text.empty())
        xml.append("<w:p/>");
    else
        xml.append("<w:p><w:r><w:t>").append(text).append("</w:t></w:r></w:p>");
    xml.append("</w:tc>");
    return xml;
}

inline std::string tr(std::string_view trpr, std::string_view cells) {
    std::string xml = "<w:tr>";
    if (!trpr.empty()) xml.append("<w:trPr>").append(trpr).append("</w:trPr>");
    xml.append(cells).append("</w:tr>");
    return xml;
}

// A table with a grid of the given widths around the rows.
inline std::string tbl(std::string_view rows, std::vector<int> widths = {1000, 1000, 1000}) {
    std::string xml = R"(<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr><w:tblGrid>)";
    for (const int width : widths) xml.append(R"(<w:gridCol w:w=")").append(std::to_string(width)).append(R"("/>)");
    xml.append("</w:tblGrid>").append(rows).append("</w:tbl>");
    return xml;
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The texts of the body's top-level tables in the fixture with tables.
inline std::vector<std::string> fixture_tables() {
    std::vector<std::string> tables;
    auto body = Body::parse(read_file(VORU_TEST_DATA "/tables.document.xml"));
    EXPECT_TRUE(body);
    if (!body) return tables;
    for (const BlockPtr& block : body->blocks) {
        const ElementBlock* element = block->element();
        if (element && element->table) tables.push_back(element->table->source.str());
    }
    return tables;
}

// The table as the body model reads it, parsing every cell's content as XML; an
// empty table when it does not read.
inline Table read_table(std::string_view text) {
    auto table = Table::parse(text);
    EXPECT_TRUE(table) << text;
    return table ? std::move(*table) : Table{};
}

// The visible text of each cell, by row: the runs of its paragraphs, joined by "|".
inline std::vector<std::vector<std::string>> cell_texts(const Table& table) {
    std::vector<std::vector<std::string>> texts;
    for (const TableRow& row : table.rows) {
        auto& out = texts.emplace_back();
        for (const TableCell& cell : row.cells) {
            std::string text;
            bool first = true;
            for (const BlockPtr& block : cell.body.blocks) {
                const Paragraph* paragraph = block->paragraph();
                if (!paragraph) continue;
                if (!first) text += '|';
                first = false;
                for (const Run& run : paragraph->runs) text += run.text;
            }
            out.push_back(text);
        }
    }
    return texts;
}

// Each cell of the table as "grid column+span", with "^" for a restart and "|" for a
// continue cell, by row: {"0+2^", "2+1"}.
inline std::vector<std::vector<std::string>> cell_shapes(const Table& table) {
    std::vector<std::vector<std::string>> shapes;
    for (const TableRow& row : table.rows) {
        auto& out = shapes.emplace_back();
        for (const TableCell& cell : row.cells) {
            std::string shape = std::to_string(cell.grid_col) + "+" + std::to_string(cell.grid_span);
            if (cell.vmerge_continue) shape += "|";
            if (cell.row_span > 1) shape += "^";
            out.push_back(shape);
        }
    }
    return shapes;
}

}  // namespace docx::test
