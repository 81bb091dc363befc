/*
 * Looks up fixed cell texts by name, turns them into table XML and rewrites the caret's block as
 * itself, the table and an empty paragraph. An unknown name and a table that cannot be built both
 * end in a status message before a transaction is opened.
 */
#include "voru/editor/tables/quick_tables.hpp"

#include "docx/tables/table_convert.hpp"

#include <array>
#include <utility>

namespace voru {

namespace {

std::optional<docx::CellTexts> quick_table_rows(std::string_view name) {
    if (name == "calendar") {
        docx::CellTexts rows{{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}};
        // Keeps the heading row and adds six empty week rows, enough for a month of 31 days that
        // starts on a Sunday.
        rows.resize(7, std::vector<std::string>(7));
        return rows;
    }
    if (name == "tabular")
        return docx::CellTexts{{"Item", "Quantity", "Price"},
                               {"Paper", "10", "12.00"},
                               {"Pens", "25", "18.50"},
                               {"Folders", "5", "9.00"}};
    if (name == "double")
        return docx::CellTexts{{"Name", "Role"},
                               {"Jane Smith", "Director"},
                               {"John Smith", "Manager"},
                               {"Your company", "Head office"}};
    return std::nullopt;
}

}  // namespace

void insert_quick_table(Editor& editor, std::string_view name) {
    const std::optional<docx::CellTexts> rows = quick_table_rows(name);
    if (!rows) {
        editor.set_status("Choose a calendar, tabular or double list table.");
        return;
    }
    auto table = docx::new_table_xml(*rows, 1);
    if (!table) {
        editor.set_status(std::move(table.error()));
        return;
    }
    std::size_t block = 0;
    if (editor.selection()) {
        const Place& focus = editor.selection()->focus;
        block = focus.cell ? focus.cell->table : focus.pos.block;
    }
    // The block's own XML stays in front, so replacing one block adds two: with the caret in block
    // 4, the table becomes block 5 and the paragraph block 6.
    const std::array replacement{std::pair{block, editor.document().body.block_xml(block) + *table + "<w:p/>"}};
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    if (!edit->body().replace_blocks_xml(replacement)) return;
    const Place first_cell{CellRef{block + 1, 0, 0}, {0, 0}};
    edit->commit(Selection{first_cell, first_cell});
}

}  // namespace voru
