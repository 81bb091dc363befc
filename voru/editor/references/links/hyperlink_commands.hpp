#pragma once
// The hyperlink at the caret: finding it with its target, for the link dialog to
// show, and taking the link away while keeping its text. A target is only read and
// handed on as text; nothing here opens it.

#include "voru/editor/core/editor.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

inline constexpr const char* kCaretNotInLink = "Put the caret in a link first.";
inline constexpr const char* kLinkNotRemoved = "That link could not be removed.";

struct HyperlinkAtCaret {
    std::size_t paragraph = 0;  // body block index
    std::size_t offset = 0;  // character offset where the link's run starts
    // The address from the main part's relationships or the field, or "#" and the
    // bookmark name; empty when it cannot be resolved.
    std::string target;

    bool operator==(const HyperlinkAtCaret&) const = default;
};

// The link whose run starts at the caret or one character before it, in a body
// paragraph; none at a caret elsewhere, in a table cell or without one.
std::optional<HyperlinkAtCaret> hyperlink_at_caret(const Editor& editor);

// Whether a link's target may be handed to the desktop to open: an http, https or
// mailto address (scheme in any ASCII case) with something after the scheme. Every
// other target found in a document is only shown.
bool link_opens(std::string_view target);

// Replaces the link at the caret by the runs it holds (a field link by its result
// runs), without the Hyperlink character style, as one undo step.
void remove_hyperlink(Editor& editor);

}  // namespace voru
