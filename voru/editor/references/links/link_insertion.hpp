#pragma once
// Inserting a link at the caret: to a web address, an e-mail address or a telephone
// number, or to a bookmark of the document. A selection is replaced by the link. Only
// targets with a scheme on the list below are ever written as external links.

#include "voru/editor/core/editor.hpp"

#include <string>
#include <string_view>

namespace voru {

inline constexpr const char* kLinkTargetRefused =
    "Enter a web address starting with http:// or https://, or an email address starting with mailto:.";
inline constexpr const char* kLinkNotEditable = "A link can only go in text you can edit.";

// The target an address typed by the user stands for: as typed when it holds "://" or
// begins with "mailto:" or "tel:" (with something after), "mailto:" before it when it
// holds "@", else "https://" before it.
std::string link_target(std::string_view address);

// Whether a target may become a link: it begins with "http://", "https://", "mailto:" or
// "tel:" in any ASCII case, with at least one character after.
bool link_target_accepted(std::string_view target);

// A link to link_target of the trimmed address, shown as the trimmed text (the target
// when it is blank), at the caret or over the selection; one undo step. Refused outside
// the document's own text and for a target that is not accepted.
void insert_external_link(Editor& editor, std::string_view address, std::string_view text);

// A link to the bookmark, shown as the trimmed text (the bookmark's name when it is
// blank), at the caret or over the selection; one undo step.
void insert_bookmark_link(Editor& editor, std::string_view bookmark, std::string_view text);

}  // namespace voru
