#pragma once
// List numbering: which body paragraphs are list items, the text of each one's marker
// and the indentation its list level gives, and where a marker sits before its text.
//
// The whole body is numbered again on every call, in one walk, so numbering always
// follows the current text. Counters saturate, and letter and Roman numbers fall back
// to decimal above docx::max_spelled_number, so no value in a file builds a huge text.

#include "docx/body/body.hpp"
#include "docx/document/document.hpp"
#include "docx/lists/numbering.hpp"
#include "docx/styles/styles.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

struct ListMarker {
    std::string text;
    std::string num_id;  // as written, from the paragraph or its style
    std::string lvl_jc;
    std::string level_rpr;  // the level's whole w:rPr element, empty when it has none
    float left = 0;  // points
    float hanging = 0;  // points
    bool is_bullet = false;
    // The text shows a higher level whose counter has not reached its start: the list
    // begins below its first level.
    bool unreached_level = false;
    docx::LevelSuffix suffix = docx::LevelSuffix::Tab;
    std::uint8_t level = 0;  // 0..8
    bool operator==(const ListMarker&) const = default;
};

// A list item's marker and its index among the blocks numbered.
struct IndexedListMarker {
    std::size_t index = 0;
    ListMarker marker;
};

// The list items among `blocks`, in order: most blocks are none, and take no room here.
std::vector<IndexedListMarker> list_items(const docx::Numbering& numbering, const docx::Styles& styles,
                                          std::span<const docx::BlockPtr> blocks);

// One entry per block of `blocks`, in order; none for blocks that are not list items.
std::vector<std::optional<ListMarker>> compute_list_markers(const docx::Numbering& numbering,
                                                            const docx::Styles& styles,
                                                            std::span<const docx::BlockPtr> blocks);

// The markers of the document's body, numbered with its numbering part.
std::vector<std::optional<ListMarker>> compute_list_markers(const docx::Document& document);

// Whether the list level's indentation governs the paragraph rather than its own: not
// when its w:pPr sets w:ind; yes when it names a list itself; otherwise only when no
// style up its chain sets w:ind.
bool numbering_indent_applies(const docx::Styles& styles, std::string_view ppr,
                              std::optional<std::string_view> style_id);

// Where a paragraph's text starts after its marker, in px from the paragraph's left
// indent, for a marker from `marker_x` to `marker_end`: after a tab, the next 36 pt
// stop strictly beyond the marker's end (0 when the marker ends left of the indent);
// after a space, the end plus `space_width`; otherwise the end. `scale` is px per point.
float list_marker_text_start(docx::LevelSuffix suffix, float marker_end, float space_width, float scale);

}  // namespace voru
