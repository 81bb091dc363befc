/*
 * Builds a new table's XML from clamped counts and the section's text width, parses it into the
 * document model and inserts it after the caret's block in one transaction. The caret's new place
 * is looked up in the transaction's body once the inserts are done.
 */
#include "voru/editor/tables/insert_table.hpp"

#include "docx/body/table.hpp"
#include "docx/tables/new_table.hpp"
#include "docx/xml/invariant.hpp"
#include "docx/xml/numbers.hpp"
#include "voru/editor/pages/section_commands.hpp"

#include <algorithm>
#include <memory>

namespace voru {

void insert_new_table(Editor& editor, std::size_t rows, std::size_t columns) {
    if (!editor.selection()) return;
    const Place& focus = editor.selection()->focus;
    // From inside a cell the insert is relative to the whole table, so the new one is not nested
    // in it.
    const std::size_t block = focus.cell ? focus.cell->table : focus.pos.block;
    rows = std::clamp<std::size_t>(rows, 1, docx::kMaxNewTableSide);
    columns = std::clamp<std::size_t>(columns, 1, docx::kMaxNewTableSide);
    // The text width comes from whole twips; taking them whole again keeps a float's
    // last digit from costing the columns a twip.
    const std::int64_t text_twips = docx::round_to_int64(static_cast<double>(section_text_width(editor, block)) * 20);
    // Integer division drops the remainder: 9000 twips over 7 columns give 1285 each. The floor of
    // 1 also keeps a negative text width from becoming a huge unsigned one.
    const auto width =
        static_cast<std::uint64_t>(std::max<std::int64_t>(1, text_twips / static_cast<std::int64_t>(columns)));
    std::optional<EditTransaction> tx = editor.begin_transaction(EditKind::Untracked);
    if (!tx) return;

    std::optional<docx::Table> table = docx::Table::parse(docx::new_table_xml(rows, columns, width));
    docx::expect_invariant(table.has_value(), "a table we wrote reads back");
    docx::Body& body = tx->body();
    const std::size_t at = std::min(block + 1, body.blocks.size());
    docx::ElementBlock element;
    element.name = "w:tbl";
    element.table = std::make_shared<docx::Table>(std::move(*table));
    body.insert_block(at, std::make_shared<const docx::Block>(docx::Block{std::move(element)}));
    // A table is never the last block, nor directly followed by another element.
    if (at + 1 >= body.blocks.size() || !body.blocks[at + 1]->paragraph())
        body.insert_block(at + 1, std::make_shared<const docx::Block>(docx::Block{docx::Paragraph{}}));
    // Without a place in the new table's first cell the insert is still committed, only without
    // naming a selection.
    if (const std::optional<Place> first = table_edge_place(body, at, true))
        tx->commit(Selection{*first, *first});
    else
        tx->commit();
}

}  // namespace voru
