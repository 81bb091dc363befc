#pragma once
// The sections of a body: each w:sectPr inside a paragraph's w:pPr ends a section,
// and the body's own w:sectPr (or its override) ends the last one. Section texts are
// never cached; every call lists them afresh from the blocks.

#include "docx/body/body.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docx {

// How a section starts (w:type w:val).
enum class SectionBreak : std::uint8_t {
    NextPage = 0,  // "nextPage", any unknown value, or no w:type
    Continuous = 1,
    EvenPage = 2,
    OddPage = 3,
    NextColumn = 4,
};

// The break kind a w:type w:val names; values are compared exactly.
SectionBreak section_break_from_val(std::string_view val);

struct SectionEntry {
    std::size_t block = 0;  // the block that ends the section
    std::string sect_pr;  // the w:sectPr element as written; empty when the body has none
};

// The sections in body order; never empty, and the last entry covers the end of the
// body (block 0 for a body without blocks).
std::vector<SectionEntry> section_entries(const Body& body);

// The index into section_entries of the section that holds `block`; a block past
// the last listed section belongs to the last one.
std::size_t section_index_for_block(const Body& body, std::size_t block);

// A w:sectPr text ready for child edits: blank text becomes an empty w:sectPr, and
// a self-closing one is opened.
std::string open_sect_pr(std::string_view sect_pr);

// The section that holds `block`: its index and its text opened for editing.
std::optional<std::pair<std::size_t, std::string>> section_at_block(const Body& body, std::size_t block);

// Replaces the w:sectPr of a section: inside its paragraph's w:pPr, or, for the last
// section when no paragraph ends it, as the body's override. False, with nothing
// changed, for an index out of range, a section ended by a block kept as written,
// or a blank text (which would silently join the section to the next one).
bool set_section_props(Body& body, std::size_t section, std::string_view sect_pr);

}  // namespace docx
