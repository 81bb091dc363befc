#pragma once
// Inserting a picture file at the caret.

#include "voru/shell/app/app.hpp"

#include <cstdint>
#include <expected>
#include <span>
#include <string>

namespace voru {

// The picture's bytes put in at the caret (replacing a selection) as one undo step, at
// its pixel size (96 to the inch) or narrowed to the section's text width, keeping its
// shape; the caret goes after it. A refusal leaves the document and the history as
// they were.
std::expected<void, std::string> insert_picture_at_caret(Editor& editor, std::span<const std::uint8_t> bytes);

// The picture dialog, then insert_picture_at_caret; failures go to the error message.
void insert_picture_from_file(App& app);

}  // namespace voru
