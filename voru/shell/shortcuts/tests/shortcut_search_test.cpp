// The Customise keyboard window's search over the shortcut rows: by label and by the
// chord as it stands after the user's changes.

#include "voru/shell/shortcuts/shortcut_search.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace voru {
namespace {

std::vector<std::string_view> ids(std::string search, const std::optional<ShortcutOverrides>& overrides) {
    std::vector<std::string_view> found;
    for (const ShortcutDef& row : matching_shortcuts(std::move(search), overrides)) found.push_back(row.id);
    return found;
}

TEST(ShortcutSearch, FindsRowsByLabelOrChord) {
    using Ids = std::vector<std::string_view>;
    const ShortcutOverrides changed = {
        {"bold", "Ctrl+Alt+B"},  // moved away from Ctrl+B
        {"italic", "Ctrl+B"},  // and given to Italic
        {"heading1", std::nullopt},  // taken away
    };
    struct Case {
        std::string search;
        std::optional<ShortcutOverrides> overrides;
        Ids expected;
    };
    const Case cases[] = {
        {"ctrl+b", std::nullopt, {"bold"}},
        {"heading", std::nullopt, {"heading1", "heading2", "heading3"}},
        {"ctrl+alt+1", std::nullopt, {"heading1"}},
        {"no such thing", std::nullopt, {}},
        // The user's chords count instead of the defaults; a removed chord finds nothing,
        // the label still does.
        {"ctrl+b", changed, {"italic"}},
        {"ctrl+alt+b", changed, {"bold"}},
        {"ctrl+alt+1", changed, {}},
        {"heading 1", changed, {"heading1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ids(c.search, c.overrides), c.expected) << c.search;
    // An empty search lists every row in table order.
    const Ids all = ids("", std::nullopt);
    ASSERT_EQ(all.size(), shortcut_defs().size());
    EXPECT_EQ(all.front(), shortcut_defs().front().id);
}

}  // namespace
}  // namespace voru
