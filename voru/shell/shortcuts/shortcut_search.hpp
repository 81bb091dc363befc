#pragma once
// The search of the Customise keyboard window: the shortcut rows whose label or chord
// holds the text the user typed.

#include "voru/shell/shortcuts/shortcut_chords.hpp"

#include <optional>
#include <ranges>
#include <string>
#include <string_view>

namespace voru {

// Whether `search` (already trimmed and in lower case) finds the row: it is empty, or
// the row's label or its chord as it stands now (the user's, none when the user took
// it away, else the default's text) holds it in lower case.
bool shortcut_matches(const ShortcutDef& row, std::string_view search, const std::optional<ShortcutOverrides>& overrides);

// The rows the search finds in table order, found one by one as the caller walks them.
// `overrides` must outlive the walk.
inline auto matching_shortcuts(std::string search, const std::optional<ShortcutOverrides>& overrides) {
    return shortcut_defs() | std::views::filter([search = std::move(search), &overrides](const ShortcutDef& row) {
               return shortcut_matches(row, search, overrides);
           });
}

}  // namespace voru
