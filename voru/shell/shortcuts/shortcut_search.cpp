/*
 * Tests one row against the typed text, first by label and then by current chord, so a turned-off
 * row is found by its label alone.
 */
#include "voru/shell/shortcuts/shortcut_search.hpp"

#include "docx/xml/unicode_case.hpp"

namespace voru {

bool shortcut_matches(const ShortcutDef& row, std::string_view search, const std::optional<ShortcutOverrides>& overrides) {
    if (search.empty() || docx::lower_case(row.label).contains(search)) return true;
    const std::optional<std::string> chord = effective_chord(row, overrides);
    return chord && docx::lower_case(*chord).contains(search);
}

}  // namespace voru
