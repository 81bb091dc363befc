/*
 * Picks the raw runs out of a paragraph with their character offsets, and tells whether raw XML is
 * a link by its leading tag or by the complex fields it holds.
 */
#include "docx/body/raw_runs.hpp"

#include "docx/body/field_chars.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/fragments.hpp"
#include "docx/xml/utf8.hpp"

#include <array>

namespace docx {

bool is_link_xml(std::string_view xml) {
    const std::string_view trimmed = trim_white_space(xml);
    if (starts_with_tag(trimmed, "w:hyperlink")) return true;
    if (starts_with_tag(trimmed, "w:fldSimple")) {
        const auto instruction = attribute_value(tag_at(trimmed, 0), "w:instr");
        return instruction && instruction_names(unescape_xml(*instruction), "HYPERLINK");
    }
    // With a single text to search, a complex field counts only if its begin and end markers are
    // both in this XML.
    const std::array<std::string_view, 1> texts{trimmed};
    return !collect_complex_fields(texts, "HYPERLINK").empty();
}

std::vector<RawRun> raw_runs_with_offsets(std::span<const BlockPtr> blocks, std::size_t index) {
    std::vector<RawRun> raw_runs;
    if (index >= blocks.size() || !blocks[index]) return raw_runs;
    const Paragraph* paragraph = blocks[index]->paragraph();
    if (!paragraph) return raw_runs;
    std::size_t offset = 0;
    for (const Run& run : paragraph->runs) {
        if (run.raw) raw_runs.push_back({offset, *run.raw});
        // Added after the run is recorded: for "ab", a raw run showing "x", then "c", the raw
        // run's offset is 2.
        offset += char_count(run.text);
    }
    return raw_runs;
}

}  // namespace docx
