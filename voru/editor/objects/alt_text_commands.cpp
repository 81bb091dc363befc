/*
 * Reads and writes the alternative text of the selected drawing or of the table at the caret. A
 * drawing's text is changed through rewrite_picture, while a table's is the w:tblDescription child
 * of its w:tblPr, edited as a string within the block's XML. When reading, a selected drawing wins
 * over the table around it. A table edit works out the new XML first and opens a transaction only
 * if it differs from the old.
 */
#include "voru/editor/objects/alt_text_commands.hpp"

#include "docx/drawings/drawing_edits.hpp"
#include "docx/tables/table_grid.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/objects/picture_commands.hpp"

namespace voru {

namespace {

// A cell range is asked before the caret, so it decides when both are there. The result is a body
// block index, which callers check against the block count before using it.
std::optional<std::size_t> caret_table(const Editor& editor) {
    if (editor.cell_range()) return editor.cell_range()->table;
    if (editor.selection() && editor.selection()->focus.cell) return editor.selection()->focus.cell->table;
    return std::nullopt;
}

// The table's own w:tblPr element, a slice of its XML.
std::optional<std::string_view> own_tbl_pr(const docx::TableGrid& grid) {
    // The offsets count from the start of grid.source. The view is good only while the text behind
    // grid.source lives.
    if (!grid.tblpr) return std::nullopt;
    return grid.source.substr(grid.tblpr->start, grid.tblpr->end - grid.tblpr->start);
}

}  // namespace

std::string table_description(std::string_view table_xml) {
    const auto grid = docx::TableGrid::parse(table_xml);
    if (!grid) return {};
    const auto tbl_pr = own_tbl_pr(*grid);
    if (!tbl_pr) return {};
    const auto value = docx::child_val(*tbl_pr, "w:tblDescription");
    return value ? docx::decode_attribute_value(*value) : std::string();
}

std::optional<std::string> table_with_description(std::string_view table_xml, std::string_view alt_text) {
    const auto grid = docx::TableGrid::parse(table_xml);
    if (!grid || !grid->tblpr) return std::nullopt;
    std::optional<std::string> child;
    // Only the test is trimmed, not the text written: " Map " is stored with its spaces, while "
    // " leaves child empty and so removes the element.
    if (!docx::trim_white_space(alt_text).empty())
        child = "<w:tblDescription w:val=\"" + docx::escape_xml_attribute(alt_text) + "\"/>";
    const docx::XmlEdit edit = grid->tblpr_child_edit("w:tblDescription", child);
    std::string xml(table_xml);
    xml.replace(edit.start, edit.end - edit.start, edit.text);
    return xml;
}

std::optional<AltTextObject> alt_text_object(const Editor& editor) {
    if (const auto picture = selected_picture(editor)) {
        const docx::DrawingProps& props = picture->second;
        return AltTextObject{DrawingTarget{picture->first}, props.alt_text, props.crop, props.has_picture};
    }
    const std::optional<std::size_t> table = caret_table(editor);
    if (!table || *table >= editor.document().body.blocks.size()) return std::nullopt;
    return AltTextObject{
        TableBlockTarget{*table}, table_description(editor.document().body.block_xml(*table)), {}, false};
}

void set_drawing_alt_text(Editor& editor, std::string_view alt_text, std::optional<docx::Crop> crop) {
    rewrite_picture(editor, [&](std::string_view xml) {
        std::string rewritten = docx::drawing_set_alt_text(xml, alt_text);
        // Works on the output of the alt text step, so both changes land in a single rewrite.
        if (crop) rewritten = docx::drawing_set_crop(rewritten, crop->left, crop->top, crop->right, crop->bottom);
        return rewritten;
    });
}

void set_table_alt_text(Editor& editor, std::string_view alt_text) {
    const std::optional<std::size_t> table = caret_table(editor);
    if (!table || *table >= editor.document().body.blocks.size()) {
        editor.set_status("Put the caret in a table first.");
        return;
    }
    const std::string old_xml = editor.document().body.block_xml(*table);
    const std::optional<std::string> new_xml = table_with_description(old_xml, alt_text);
    // Leaving before the transaction opens means that setting the same text twice takes no second
    // step.
    if (!new_xml || *new_xml == old_xml) return;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    const std::pair<std::size_t, std::string> replacement{*table, *new_xml};
    if (!edit->body().replace_blocks_xml({&replacement, 1})) {
        editor.set_status("That table could not be read.");
        return;
    }
    edit->commit(kKeepCaretFormatAndCells);
}

}  // namespace voru
