#include "docx/sections/section_breaks.hpp"

#include "docx/body/body_edit.hpp"
#include "docx/body/body_snapshot.hpp"
#include "docx/xml/schema_order.hpp"

#include <optional>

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

bool insert_section_break(Body& body, std::size_t block, std::size_t at, SectionBreak kind) {
    if (!paragraph_at(body.blocks, block)) return false;
    const auto section = section_at_block(body, block);
    if (!section) return false;
    const auto& [index, sect_pr] = *section;
    // Held so that a refusal below can put everything back: the edits copy the
    // blocks they change instead of changing these.
    const BodySnapshot before = body.snapshot();
    if (!body.split_paragraph(block, at)) return false;
    // The caret's paragraph now ends the caret's section, with its properties as they
    // were; the section after it starts with the chosen break.
    Paragraph& first = mutable_paragraph(body.blocks[block]);
    first.ppr = set_property_child(first.ppr, "w:pPr", "w:sectPr", sect_pr, PPR_CHILD_ORDER);
    if (set_section_props(body, index + 1, set_section_type(sect_pr, kind))) return true;
    body.restore(before);
    return false;
}

}  // namespace docx
