/*
 * Lists the sections of a body and writes a section's properties back to the place they were read
 * from. section_entries walks the blocks in order, and the lookups and set_section_props all build
 * on its list. An index therefore holds only until an edit adds or removes a section end.
 */
#include "docx/sections/sections.hpp"

#include "docx/xml/schema_order.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_elements.hpp"

namespace docx {

namespace {

// The first entry ending at or after the block holds it. With sections ending at blocks 3 and 7,
// block 3 gives 0, block 4 gives 1, and block 9 falls back to 1.
std::size_t index_for_block(const std::vector<SectionEntry>& entries, std::size_t block) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].block >= block) return i;
    }
    return entries.empty() ? 0 : entries.size() - 1;
}

bool is_blank(std::string_view text) { return trim_white_space(text).empty(); }

}  // namespace

SectionBreak section_break_from_val(std::string_view val) {
    if (val == "continuous") return SectionBreak::Continuous;
    if (val == "evenPage") return SectionBreak::EvenPage;
    if (val == "oddPage") return SectionBreak::OddPage;
    if (val == "nextColumn") return SectionBreak::NextColumn;
    return SectionBreak::NextPage;
}

std::vector<SectionEntry> section_entries(const Body& body) {
    std::vector<SectionEntry> entries;
    for (std::size_t i = 0; i < body.blocks.size(); ++i) {
        if (const Paragraph* paragraph = body.blocks[i]->paragraph()) {
            // Looking for the name first keeps a long body's walk quick: few paragraphs end a section.
            if (paragraph->ppr.find("w:sectPr") == std::string::npos) continue;
            // The quick search can also hit a mention that is not a child element, so this lookup
            // decides.
            if (const auto span = find_child_element(paragraph->ppr, "w:sectPr"))
                entries.push_back({i, paragraph->ppr.substr(span->start, span->end - span->start)});
        } else if (const ElementBlock* element = body.blocks[i]->element(); element->sectpr) {
            entries.push_back({i, *element->sectpr});
        }
    }
    const std::size_t last = body.blocks.empty() ? 0 : body.blocks.size() - 1;
    // A last paragraph that ends a section itself hides the body's own w:sectPr.
    if (!entries.empty() && entries.back().block == last) return entries;
    std::string final_text;
    // An override replaces the w:sectPr of the source text, so a stored edit shows up in the next
    // listing.
    if (body.sectpr_override) {
        final_text = *body.sectpr_override;
    } else if (const auto& span = body.final_sectpr()) {
        final_text = body.source_between(span->start, span->end);
    }
    // Added even when the text is empty, which is what keeps the list from ever being empty.
    entries.push_back({last, std::move(final_text)});
    return entries;
}

std::size_t section_index_for_block(const Body& body, std::size_t block) {
    return index_for_block(section_entries(body), block);
}

std::string open_sect_pr(std::string_view sect_pr) {
    if (is_blank(sect_pr)) return "<w:sectPr></w:sectPr>";
    return expand_empty_element(sect_pr, "w:sectPr");
}

std::optional<std::pair<std::size_t, std::string>> section_at_block(const Body& body, std::size_t block) {
    const std::vector<SectionEntry> entries = section_entries(body);
    const std::size_t index = index_for_block(entries, block);
    if (index >= entries.size()) return std::nullopt;
    return std::pair{index, open_sect_pr(entries[index].sect_pr)};
}

bool set_section_props(Body& body, std::size_t section, std::string_view sect_pr) {
    // Storing nothing would take the w:sectPr out of its paragraph and merge two
    // sections, or drop the last section's page setup.
    if (is_blank(sect_pr)) return false;
    const std::vector<SectionEntry> entries = section_entries(body);
    if (section >= entries.size()) return false;
    const std::size_t block = entries[section].block;
    // A body without blocks still has one entry, naming block 0, and goes on to the override
    // below.
    if (block < body.blocks.size()) {
        // The last entry may name a final paragraph that holds no w:sectPr; its properties belong
        // to the body, so the text is checked before choosing where to write.
        if (const Paragraph* paragraph = body.blocks[block]->paragraph();
            paragraph && paragraph->ppr.find("<w:sectPr") != std::string::npos) {
            // make_mut copies a shared block before the change, so a snapshot holding it keeps the
            // old properties.
            Paragraph& changed = std::get<Paragraph>(Block::make_mut(body.blocks[block]).content);
            changed.ppr = set_property_child(changed.ppr, "w:pPr", "w:sectPr", sect_pr, PPR_CHILD_ORDER);
            return true;
        }
        if (const ElementBlock* element = body.blocks[block]->element(); element && element->sectpr) return false;
    }
    // Only the last section can live in the override; storing another one there would change the
    // wrong section.
    if (section + 1 != entries.size()) return false;
    body.sectpr_override = std::string(sect_pr);
    return true;
}

}  // namespace docx
