/*
 * Inserts text through Editor::insert_text in two ways that differ in a refusal's fate: dropped,
 * or shown as the status.
 */
#include "voru/commands/records/record_kinds.hpp"

#include <string>

namespace voru {

void insert_quietly(Editor& editor, std::string_view text) { (void)editor.insert_text(text); }

void insert_reporting(Editor& editor, std::string_view text) {
    const std::expected<void, std::string> inserted = editor.insert_text(text);
    // A refusal with an empty message leaves the current status standing.
    if (!inserted && !inserted.error().empty()) editor.set_status(inserted.error());
}

}  // namespace voru
