#include "docx/body/body_ops.hpp"

#include "docx/body/body_edit.hpp"
#include "docx/body/body_snapshot.hpp"
#include "docx/body/raw_runs.hpp"
#include "docx/body/table.hpp"
#include "docx/xml/schema_order.hpp"
#include "docx/xml/utf8.hpp"

#include <optional>
#include <string_view>

namespace docx {

namespace {

std::optional<std::string_view> type_child(SectionBreak kind) {
    switch (kind) {
        case SectionBreak::NextPage:
            return std::nullopt;
        case SectionBreak::Continuous:
            return R"(<w:type w:val="continuous"/>)";
        case SectionBreak::EvenPage:
            return R"(<w:type w:val="evenPage"/>)";
        case SectionBreak::OddPage:
            return R"(<w:type w:val="oddPage"/>)";
        case SectionBreak::NextColumn:
            return R"(<w:type w:val="nextColumn"/>)";
    }
    return std::nullopt;
}

}  // namespace

std::string set_section_type(std::string_view sect_pr, SectionBreak kind) {
    std::string result =
        set_property_child(open_sect_pr(sect_pr), "w:sectPr", "w:type", type_child(kind), SECTPR_CHILD_ORDER);
    // Removing the only child empties the container; an empty text stored as a section's
    // properties would merge it with the next one.
    if (result.empty()) result = "<w:sectPr/>";
    return result;
}

void Paragraph::remove_section_properties() {
    ppr = set_property_child(ppr, "w:pPr", "w:sectPr", std::nullopt, PPR_CHILD_ORDER);
}

bool Body::insert_section_break(std::size_t block, std::size_t at, SectionBreak kind) {
    if (!paragraph_at(blocks, block)) return false;
    const auto section = section_at_block(*this, block);
    if (!section) return false;
    const auto& [index, sect_pr] = *section;
    // Held so that a refusal below can put everything back: the edits copy the
    // blocks they change instead of changing these.
    const BodySnapshot before = snapshot();
    if (!split_paragraph(block, at)) return false;
    // The caret's paragraph now ends the caret's section, with its properties as they
    // were; the section after it starts with the chosen break.
    Paragraph& first = mutable_paragraph(blocks[block]);
    first.ppr = set_property_child(first.ppr, "w:pPr", "w:sectPr", sect_pr, PPR_CHILD_ORDER);
    if (set_section_props(*this, index + 1, set_section_type(sect_pr, kind))) return true;
    restore(before);
    return false;
}

Body* Body::table_cell_mut(std::size_t block, std::size_t row, std::size_t cell) {
    if (block >= blocks.size()) return nullptr;
    const ElementBlock* element = blocks[block]->element();
    if (!element || !element->table || row >= element->table->rows.size() ||
        cell >= element->table->rows[row].cells.size())
        return nullptr;
    ElementBlock& owned = std::get<ElementBlock>(Block::make_mut(blocks[block]).content);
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
