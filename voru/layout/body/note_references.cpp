/*
 * Finds which line of a laid-out paragraph, or which row of a table, holds a footnote reference.
 * In a paragraph, the offset at which a run starts is matched against the character ranges of the
 * lines. In a table, cells are walked block by block and only ids are gathered. That walk is
 * mutually recursive: blocks lead to tables, whose cells lead back to blocks, so nesting of any
 * depth is followed.
 */
#include "voru/layout/body/note_references.hpp"

#include "docx/notes/notes.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <string_view>

namespace voru {

namespace {

// Left without its closing bracket so that attributes may follow. The shorter w:footnoteRef, a
// note's own mark, does not match it.
constexpr std::string_view kFootnoteReference = "<w:footnoteReference";

void append_block_footnotes(std::vector<std::int64_t>& ids, std::span<const docx::BlockPtr> blocks) {
    for (const docx::BlockPtr& block : blocks) {
        if (const docx::ElementBlock* element = block->element(); element && element->table) {
            append_cell_footnotes(ids, *element->table);
        } else if (const docx::Paragraph* paragraph = block->paragraph()) {
            for (const docx::Run& run : paragraph->runs)
                if (run.raw && run.raw->contains(kFootnoteReference))
                    for (const docx::NoteRef& ref : docx::note_refs(*run.raw, docx::NoteKind::Footnote))
                        ids.push_back(ref.id);
        }
    }
}

}  // namespace

std::vector<HeldReference> footnote_references(const docx::Paragraph& paragraph, const ParagraphLines& lines) {
    std::vector<HeldReference> references;
    const auto holds_reference = [](const docx::Run& run) {
        return run.raw && run.raw->find(kFootnoteReference) != std::string::npos;
    };
    if (std::ranges::none_of(paragraph.runs, holds_reference)) return references;
    std::size_t offset = 0;
    for (const docx::Run& run : paragraph.runs) {
        // A reference is placed where its run starts, before the run's own text is counted.
        const std::size_t at_offset = offset;
        offset += docx::char_count(run.text);
        if (!run.raw) continue;
        const std::size_t at = run.raw->find(kFootnoteReference);
        if (at == std::string::npos) continue;
        std::string_view tag = std::string_view(*run.raw).substr(at);
        tag = tag.substr(0, tag.find('>'));
        const auto id_text = docx::attribute_value(tag, "w:id");
        const auto id = id_text ? docx::read_int64(*id_text) : std::nullopt;
        // A missing or unreadable id drops the reference, but the run's text has already moved the
        // offset on for the runs after it.
        if (!id) continue;
        if (lines.lines.empty()) {
            references.push_back({*id, std::nullopt});
            continue;
        }
        const auto holding = std::ranges::find_if(lines.lines, [&](const LineLayout& line) {
            return (line.start <= at_offset && at_offset < line.end) || line.end == at_offset;
        });
        references.push_back({*id, holding == lines.lines.end()
                                       ? lines.lines.size() - 1
                                       : static_cast<std::size_t>(holding - lines.lines.begin())});
    }
    return references;
}

void append_cell_footnotes(std::vector<std::int64_t>& ids, const docx::Table& table) {
    for (const docx::TableRow& row : table.rows)
        for (const docx::TableCell& cell : row.cells) append_block_footnotes(ids, cell.body.blocks);
}

FootnoteRows cell_footnote_rows(const docx::Table& table) {
    FootnoteRows rows;
    std::vector<std::int64_t> ids;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        ids.clear();
        // References in nested tables are filed under this outer row. A row with two references
        // gives two entries, a row with none gives none.
        for (const docx::TableCell& cell : table.rows[r].cells) append_block_footnotes(ids, cell.body.blocks);
        for (const std::int64_t id : ids) rows.emplace_back(r, id);
    }
    return rows;
}

}  // namespace voru
