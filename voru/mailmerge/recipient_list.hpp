#pragma once
// Reading the open document's recipient list, pasted or from a file.

#include "voru/editor/core/editor.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace voru {

// Reads a list into the document's merge: on success it replaces the list and the
// address field matches, shows the first row, starts a letter merge where none was
// chosen and says "{n} recipients."; a list that does not read leaves everything as
// it was and says why.
void set_recipients_from_text(Editor& editor, std::string_view text);

// The same for a file's bytes. A file that is not UTF-8 text (a zero byte, a bad
// sequence) or is too large for a list is refused with "That file could not be read. ..."
void set_recipients_from_file(Editor& editor, std::span<const std::uint8_t> bytes);

}  // namespace voru
