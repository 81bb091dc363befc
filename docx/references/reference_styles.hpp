#pragma once
// The paragraph styles generated reference blocks use: index levels and heading,
// caption, table of figures, table of authorities and its heading, bibliography.

#include <string>
#include <vector>

namespace docx {

struct Document;

// Adds the missing styles among `ids` to the styles part (the built-in reference
// styles ensure_builtin_styles knows as well) and returns the requested ids that were
// added, in request order. Ids of no known style are passed over; nothing is stored
// when nothing is added or the part has no "</w:styles>". No undo step is pushed.
std::vector<std::string> ensure_reference_styles(Document& document, const std::vector<std::string>& ids);

}  // namespace docx
