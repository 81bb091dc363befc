// Body edits behind the editor's commands: table cells reached for editing, object
// runs read and replaced, and a paragraph's section break taken out.

#include "docx/body/body.hpp"
#include "docx/body/body_edit.hpp"
#include "docx/body/raw_runs.hpp"
#include "docx/body/table.hpp"
#include "docx/xml/schema_order.hpp"
#include "docx/xml/utf8.hpp"

#include <optional>
#include <string_view>

namespace docx {

void Paragraph::remove_section_properties() {
    ppr = set_property_child(ppr, "w:pPr", "w:sectPr", std::nullopt, PPR_CHILD_ORDER);
}

Body* Body::table_cell_mut(std::size_t block, std::size_t row, std::size_t cell) {
    if (block >= blocks.size()) return nullptr;
    const ElementBlock* element = blocks[block]->element();
    if (!element || !element->table || row >= element->table->rows.size() ||
        cell >= element->table->rows[row].cells.size())
        return nullptr;
    ElementBlock& owned = *std::get<ElementBox>(Block::make_mut(blocks[block]).content);
    // The table is shared by block copies and snapshots as well; cell bodies keep
    // sharing their blocks, which they copy on write in turn.
    if (owned.table.use_count() != 1) owned.table = std::make_shared<Table>(owned.table->clone_table());
    return &owned.table->rows[row].cells[cell].body;
}

std::optional<std::string> Body::object_run_xml(std::size_t block, std::size_t at) const {
    for (const RawRun& run : raw_runs_with_offsets(blocks, block))
        if (run.offset == at) return std::string(run.xml);
    return std::nullopt;
}

bool Body::replace_object_run(std::size_t block, std::size_t at, std::string_view xml) {
    const Paragraph* paragraph = paragraph_at(blocks, block);
    if (!paragraph) return false;
    std::size_t start = 0;
    std::size_t found = 0;
    while (found < paragraph->runs.size()) {
        const Run& run = paragraph->runs[found];
        if (start == at && run.raw) break;
        start += char_count(run.text);
        ++found;
    }
    if (found == paragraph->runs.size()) return false;
    // A new run from Run::from_xml carries no wrapper: it stands outside any tracked change.
    mutable_paragraph(blocks[block]).runs[found] = Run::from_xml(xml);
    return true;
}

}  // namespace docx
