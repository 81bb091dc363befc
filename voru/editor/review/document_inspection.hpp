#pragma once
// What an inspection of the document would take out before it is shared (comments,
// tracked changes, hidden text, header and footer references), counted and removed
// one kind at a time, and the compatibility mode the document is laid out in.

#include "voru/editor/core/editor.hpp"

#include <cstddef>
#include <optional>

namespace voru {

struct InspectionCounts {
    std::size_t comments = 0;  // replies included
    std::size_t tracked_changes = 0;
    std::size_t hidden_text = 0;  // hidden text runs (with text) of the body's own paragraphs
    std::size_t headers_and_footers = 0;  // references in the section properties

    bool operator==(const InspectionCounts&) const = default;
};

InspectionCounts inspection_counts(const Editor& editor);

// Deletes every comment that is no reply (each with its replies), one undo step each.
void remove_all_comments(Editor& editor);
// Accepts every tracked change as one undo step.
void accept_all_changes(Editor& editor);
// Deletes the text of every hidden text run of the body's own paragraphs (table cells
// are left alone) as one undo step; change tracking records the deletions.
void remove_hidden_text(Editor& editor);
// Takes every header and footer reference out of the sections' properties as one undo
// step; the header and footer parts stay in the package.
void remove_header_footer_references(Editor& editor);

// The compatibility mode the settings give; none when they give no readable one.
std::optional<unsigned> compatibility_mode(const Editor& editor);

}  // namespace voru
