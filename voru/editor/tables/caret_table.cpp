/*
 * Answers questions about the table around the selection's focus. Each query first resolves the
 * focus to a table, row and cell through caret_cell, then reads the properties stored there, and
 * nothing in the document is changed.
 */
#include "voru/editor/tables/caret_table.hpp"

#include "docx/body/table.hpp"
#include "docx/tables/table_style.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/lexer.hpp"

namespace voru {

namespace {

// The pointers lead into the editor's document and hold only until it changes, so they are used
// within one query and not kept. All three are set whenever caret_cell returns a value.
struct CaretCell {
    const docx::Table* table = nullptr;
    const docx::TableRow* row = nullptr;
    const docx::TableCell* cell = nullptr;
};

std::optional<CaretCell> caret_cell(const Editor& editor) {
    if (!editor.selection() || !editor.selection()->focus.cell) return std::nullopt;
    const CellRef& ref = *editor.selection()->focus.cell;
    const docx::Table* table = table_at(editor.document().body, ref.table);
    // The row is checked before the cell because the cell test indexes into that row. A reference
    // that no longer fits the table is treated like a caret outside one.
    if (!table || ref.row >= table->rows.size() || ref.cell >= table->rows[ref.row].cells.size())
        return std::nullopt;
    const docx::TableRow& row = table->rows[ref.row];
    return CaretCell{table, &row, &row.cells[ref.cell]};
}

}  // namespace

std::optional<docx::TableLook> table_look_at_caret(const Editor& editor) {
    const std::optional<CaretCell> here = caret_cell(editor);
    if (!here) return std::nullopt;
    return docx::read_table_look(docx::table_tblpr_span(here->table->head));
}

std::optional<std::string> table_style_name_at_caret(const Editor& editor) {
    const std::optional<CaretCell> here = caret_cell(editor);
    if (!here) return std::nullopt;
    const docx::Styles& styles = editor.document().styles;
    // Kept in a named string because `id` below is a view and needs its text alive until the
    // function ends.
    const std::string tbl_pr = docx::table_tblpr_span(here->table->head);
    const std::optional<std::string_view> id = docx::child_val(tbl_pr, "w:tblStyle");
    if (!id) {
        // A table naming no style is laid out in the document's default table style.
        const std::optional<std::size_t> found = styles.default_table_style();
        return found ? std::optional(styles.styles[*found].name) : std::nullopt;
    }
    // The attribute value is raw XML, so a reference such as &amp; has to become a plain character
    // before it is compared with the style ids. The same plain text is the answer when no style
    // matches.
    const std::string plain = docx::unescape_xml(*id);
    if (const std::optional<std::size_t> style = styles.find(plain)) return styles.styles[*style].name;
    return plain;
}

// Outside a table the answer is false, the same as for an ordinary row.
bool caret_row_is_header(const Editor& editor) {
    const std::optional<CaretCell> here = caret_cell(editor);
    return here && here->row->is_header;
}

std::optional<std::string_view> caret_cell_vertical_alignment(const Editor& editor) {
    const std::optional<CaretCell> here = caret_cell(editor);
    if (!here) return std::nullopt;
    const std::optional<std::string_view> value = docx::child_val(here->cell->tcpr, "w:vAlign");
    // A missing w:vAlign compares unequal to both words and ends up as "top", as does any other
    // value. String literals are returned, so the result does not depend on the cell's text
    // staying alive.
    if (value == "center") return "center";
    if (value == "bottom") return "bottom";
    return "top";
}

}  // namespace voru
