#pragma once
// The runs of a paragraph that are kept as raw XML (drawings, field characters,
// bookmarks, hyperlinks and the like), with where each begins in the paragraph.

#include "docx/body/body.hpp"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace docx {

struct RawRun {
    std::size_t offset = 0;  // characters of the paragraph's text before the run
    std::string_view xml;  // borrowed from the run: valid while its block is held

    bool operator==(const RawRun&) const = default;
};

// Whether raw inline XML is a link: a w:hyperlink element, or a simple or complex
// HYPERLINK field.
bool is_link_xml(std::string_view xml);

// The raw runs of block `index` in run order; empty for a block that is not a
// paragraph and for an index past the end. Every run's text counts towards the
// offsets, raw runs' display texts included.
std::vector<RawRun> raw_runs_with_offsets(std::span<const BlockPtr> blocks, std::size_t index);

}  // namespace docx
