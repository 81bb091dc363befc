// Each table command on a 5,000-row table (and on a third of it, the baseline),
// through the whole edit frame: the table written out, edited, read back into the
// block and the undo step taken. Every step is one pass over the table, so each
// ratio should stay near 3.

#include "voru/editor/tables/table_editing.hpp"

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Three columns; the first is merged down each pair of rows.
std::string generate_document(int rows) {
    std::string xml(bench::document_head);
    xml += R"(<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr><w:tblGrid>)"
           R"(<w:gridCol w:w="2000"/><w:gridCol w:w="3000"/><w:gridCol w:w="4000"/></w:tblGrid>)";
    for (int r = 0; r < rows; ++r) {
        xml += "<w:tr><w:trPr><w:trHeight w:val=\"" + std::to_string(300 + r % 7) + "\"/></w:trPr>";
        xml += r % 2 == 0 ? R"(<w:tc><w:tcPr><w:vMerge w:val="restart"/></w:tcPr>)" : "<w:tc><w:tcPr><w:vMerge/></w:tcPr>";
        xml += "<w:p><w:r><w:t>m" + std::to_string(r) + "</w:t></w:r></w:p></w:tc>";
        for (int c = 1; c < 3; ++c)
            xml += "<w:tc><w:p><w:r><w:t>r" + std::to_string(r) + "c" + std::to_string(c) + "</w:t></w:r></w:p></w:tc>";
        xml += "</w:tr>";
    }
    xml += "</w:tbl><w:p/>";
    return xml.append(bench::document_tail);
}

struct Command {
    std::string_view label;
    void (*run)(voru::Editor&);
};

// Milliseconds one command takes at the middle of a fresh table of `rows` rows, best
// of five (a run of 15 ms is easily held up on a shared machine); a command that changes nothing or is refused ends the run.
double command_ms(const Command& command, int rows) {
    const std::vector<std::uint8_t> package = bench::package_of(generate_document(rows));
    return bench::best_of(5, [&] {
        auto editor = voru::Editor::open(package, std::nullopt, "bench");
        if (!editor) {
            std::fprintf(stderr, "error: %s\n", editor.error().c_str());
            std::exit(1);
        }
        const std::size_t row = static_cast<std::size_t>(rows / 2);
        const voru::Place place{voru::CellRef{0, row, 1}, {0, 0}};
        editor->select_exactly(voru::Selection{place, place});
        if (command.run == voru::merge_table_cells) editor->select_cells(voru::CellRangeSelection{0, row, 1, row + 1, 2});
        const double ms = bench::time_ms([&] { command.run(*editor); });
        if (editor->status_message() || editor->undo_stack().size() != 1) {
            std::fprintf(stderr, "error: %.*s did not change the table: %s\n", static_cast<int>(command.label.size()),
                         command.label.data(), editor->status_message().value_or("").c_str());
            std::exit(1);
        }
        return ms;
    });
}

}  // namespace

int main() {
    constexpr int kRows = 5000;
    using voru::ColumnSide;
    constexpr Command kCommands[] = {
        {"Insert above", voru::insert_table_row_above},
        {"Insert below", voru::insert_table_row_below},
        {"Insert left", [](voru::Editor& e) { voru::insert_table_column(e, ColumnSide::Left); }},
        {"Insert right", [](voru::Editor& e) { voru::insert_table_column(e, ColumnSide::Right); }},
        {"Distribute rows", voru::distribute_table_rows},
        {"Distribute columns", voru::distribute_table_columns},
        {"Delete rows", voru::delete_table_row},
        {"Delete columns", voru::delete_table_column},
        {"Merge cells", voru::merge_table_cells},
        {"Split cells", voru::split_table_cells},
        {"Split table", voru::split_table},
    };
    for (const Command& command : kCommands) {
        const double third_ms = command_ms(command, kRows / 3);
        const double ms = command_ms(command, kRows);
        bench::print_scaling(std::string(command.label).c_str(), "rows", kRows, ms, third_ms);
    }
    return 0;
}
