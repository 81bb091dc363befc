/*
 * Both conversions read the document and build their complete replacement XML before opening a
 * transaction. A table whose cell texts cannot be read, or lines that cannot be made into a table,
 * therefore end with the reason in the status message and the document untouched. After that, one
 * replace_blocks_xml call swaps the blocks, and commit receives the caret's new place.
 */
#include "voru/editor/tables/table_text_conversion.hpp"

#include "docx/body/block_text.hpp"
#include "docx/body/table.hpp"
#include "docx/tables/table_convert.hpp"
#include "docx/xml/lexer.hpp"
#include "voru/editor/tables/frame/table_edit_frame.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace voru {

namespace {

// The w:sectPr a paragraph ends its section with, if any.
std::optional<std::string> section_break_of(const docx::Paragraph& paragraph) {
    // The span covers the element with its tags, so the copy can go unchanged into another
    // paragraph's w:pPr.
    const std::optional<docx::ElementSpan> span = docx::find_child_element(paragraph.ppr, "w:sectPr");
    if (!span) return std::nullopt;
    return paragraph.ppr.substr(span->start, span->end - span->start);
}

}  // namespace

void convert_table_to_text(Editor& editor, char separator) {
    const std::optional<TableEditSource> source = table_edit_source(editor);
    if (!source) return;
    auto texts = docx::table_cell_texts(source->xml);
    if (!texts) {
        editor.set_status(std::move(texts.error()));
        return;
    }
    std::string paragraphs;
    for (const std::vector<std::string>& row : *texts) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            // The separator goes between cells only, and an empty cell keeps its place: "a", ""
            // and "c" joined by ';' give "a;;c".
            if (i > 0) line.push_back(separator);
            line.append(row[i]);
        }
        paragraphs.append(docx::text_to_paragraph_xml(line));
    }
    // A table without rows still leaves a paragraph for the caret.
    if (paragraphs.empty()) paragraphs = "<w:p/>";
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    const std::size_t block = source->target.block;
    // One block is replaced by XML that may hold several paragraphs. A table of three rows at
    // block 4 becomes blocks 4 to 6, so `block` still names the first of them.
    const std::pair<std::size_t, std::string> replacement{block, std::move(paragraphs)};
    if (!edit->body().replace_blocks_xml({&replacement, 1})) return;
    const Place start{std::nullopt, {block, 0}};
    edit->commit(Selection{start, start});
}

void convert_text_to_table(Editor& editor, char separator) {
    // Both ends must lie in the body, because the block numbers taken from them below index the
    // body's blocks.
    if (!editor.selection() || editor.selection()->focus.cell || editor.selection()->anchor.cell) {
        editor.set_status(std::string(kSelectParagraphsForTable));
        return;
    }
    const auto& blocks = editor.document().body.blocks;
    const std::size_t start = editor.selection()->start().pos.block;
    const std::size_t end = editor.selection()->end().pos.block;
    std::vector<std::string> lines;
    std::vector<std::size_t> paragraphs;
    std::optional<std::string> section_break;
    for (std::size_t b = start; b <= end && b < blocks.size(); ++b) {
        const docx::Paragraph* paragraph = blocks[b]->paragraph();
        if (!paragraph) continue;
        lines.push_back(docx::block_text(*blocks[b]));
        paragraphs.push_back(b);
        if (auto found = section_break_of(*paragraph)) section_break = std::move(found);
    }
    if (paragraphs.empty()) return;
    auto table = docx::text_to_table_xml(lines, separator);
    if (!table) {
        editor.set_status(std::move(table.error()));
        return;
    }
    // The paragraphs that carried the break are replaced, so it moves to the paragraph behind the
    // table. That keeps the table inside the section the break closes.
    std::string after = section_break ? "<w:p><w:pPr>" + *section_break + "</w:pPr></w:p>" : "<w:p/>";
    std::vector<std::pair<std::size_t, std::string>> replacements;
    replacements.emplace_back(paragraphs.front(), std::move(*table).append(after));
    // The first paragraph's block takes the whole table, and the others are replaced by nothing.
    // With paragraphs at 2, 3 and 5 and another table at 4, the new table lands at 2, its
    // following paragraph at 3, and the old table stays at 4.
    for (std::size_t i = 1; i < paragraphs.size(); ++i) replacements.emplace_back(paragraphs[i], std::string());
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    if (!edit->body().replace_blocks_xml(replacements)) return;
    const Place first_cell{CellRef{paragraphs.front(), 0, 0}, {0, 0}};
    edit->commit(Selection{first_cell, first_cell});
}

}  // namespace voru
