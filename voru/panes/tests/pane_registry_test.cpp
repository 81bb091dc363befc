// Each pane kind is registered once, with its title and body.

#include "voru/panes/pane_registry.hpp"

#include <cstddef>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string_view>

namespace voru {
namespace {

TEST(PaneKinds, EachKindHasItsTitle) {
    const std::map<PaneKind, std::string_view> some = {
        {PaneKind::Find, "Find"},
        {PaneKind::Changes, "Changes"},
        {PaneKind::SearchCommands, "Search commands"},
        {PaneKind::ModifyStyle, "Modify style"},
        {PaneKind::CustomiseList, "Customise list"},
        {PaneKind::StyleInspector, "Style inspector"},
        {PaneKind::Info, "Info"},
        {PaneKind::Font, "Font"},
    };
    for (const auto& [kind, title] : some) EXPECT_EQ(pane_title(kind), title);
    // The kinds keep the numbers of their table order.
    EXPECT_EQ(static_cast<int>(PaneKind::Changes), 12);
    EXPECT_EQ(static_cast<int>(PaneKind::CustomiseList), 44);
    std::set<std::string_view> titles;
    for (std::size_t kind = 0; kind < kPaneKindCount; ++kind) {
        const std::string_view title = pane_title(static_cast<PaneKind>(kind));
        EXPECT_FALSE(title.empty());
        EXPECT_TRUE(titles.insert(title).second) << title;
    }
}

}  // namespace
}  // namespace voru
