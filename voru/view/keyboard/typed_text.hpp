#pragma once
// Text typed into the page view: control characters dropped, and with smart quotes on a
// typed apostrophe or quotation mark turned into a curly one as an undo step of its
// own, so that undo brings back the straight quote. A typed character that ends a word
// has the word autocorrected, also as a step of its own.

#include "voru/editor/core/editor.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace voru {

// The curly quote for a typed straight one (' or "): opening after nothing, white
// space, an opening bracket, a hyphen or a dash, else closing.
char32_t curly_quote(char32_t straight, std::optional<char32_t> previous);

// Types one text event at the caret; the message of a refusal, if any.
std::optional<std::string> type_text(Editor& editor, std::string_view text);

}  // namespace voru
