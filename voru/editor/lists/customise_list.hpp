#pragma once
// Customising a list level by level: the working copy of the levels of the list at
// the caret (or of a new outline list when the caret is in none), the moves of the
// number position, text indent and tab stop that the pane's ruler and fields make,
// the sample number each level shows, and OK, which writes the copy back.

#include "docx/lists/lists.hpp"
#include "voru/editor/core/editor.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

inline constexpr std::string_view kListNotChanged = "That list could not be changed.";

// The ruler marker being dragged.
enum class LevelMarker : std::uint8_t { NumberPosition = 0, TextIndent = 1, TabStop = 2 };

struct CustomiseListDraft {
    // The working copy, at most nine levels and never empty.
    std::vector<docx::LevelSpec> levels;
    // The levels as they were read, so that OK rewrites only the levels that changed.
    std::vector<docx::LevelSpec> loaded;
    // The numId (as written) of the list being customised; none for a new list.
    std::optional<std::string> num_id;
    std::size_t selected = 0;  // always a level of the working copy
    bool dragging = false;
    LevelMarker marker = LevelMarker::NumberPosition;
    // The document the copy was taken from: another document takes a fresh copy.
    std::uint64_t document_id = 0;
};

// The copy of the list of the first selected paragraph (its own list, else its
// style's), at its level; the outline template's nine levels when it is in no list
// the numbering part defines from level 1 on.
CustomiseListDraft take_customise_list_draft(const Editor& editor);

// The number position (left - hanging) moves to `twips`; the text indent moves right
// when the number would pass it.
void move_number_position(docx::LevelSpec& level, std::int32_t twips);
// The text indent (left) moves to `twips`, but never left of the number position,
// which stays.
void move_text_indent(docx::LevelSpec& level, std::int32_t twips);

// A ruler position in centimetres snapped to quarters (twentieths when `fine`),
// within 0 and 12.
float snap_ruler_centimetres(float centimetres, bool fine);

// The number level `index` shows when each level is at its start value: "%1" to "%9"
// name the levels' numbers ("%0" counts as "%1"; a level the copy lacks counts as 1 in
// decimal), a bullet level its bullet, a "none" level nothing.
std::string level_sample_number(std::span<const docx::LevelSpec> levels, std::size_t index);

// Writes the working copy: into the abstract definition of its list, or as a new
// multilevel list on the selection; then links each level's paragraph style to the
// list at that level. The numbering and styles parts stay outside the undo step, as
// with every list command. "That list could not be changed." when the definition
// cannot be found; nothing is written then.
void apply_customised_list(Editor& editor, const CustomiseListDraft& draft);

}  // namespace voru
