#include "ui/icons/icon_registry.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace ui {
namespace {

TEST(IconTable, HoldsTheListedNamesInByteOrder) {
    const std::span<const IconDef> table = icon_table();
    EXPECT_EQ(table.size(), 434U);
    EXPECT_TRUE(std::ranges::adjacent_find(table, std::greater_equal<>(), &IconDef::name) == table.end());
    for (const IconDef& def : table) EXPECT_EQ(icon_def(def.name), &def) << def.name;
}

TEST(IconTable, FindsNamesByBytesOnly) {
    // A name that is a prefix of another sorts first.
    const IconDef* u_up_left = icon_def("ArrowUUpLeft");
    const IconDef* up = icon_def("ArrowUp");
    ASSERT_TRUE(u_up_left && up);
    EXPECT_LT(u_up_left, up);
    const IconDef* book_open = icon_def("BookOpen");
    const IconDef* bookmark = icon_def("BookmarkSimple");
    ASSERT_TRUE(book_open && bookmark);
    EXPECT_LT(book_open, bookmark);
    EXPECT_EQ(icon_def("X")->name, "X");
    // Not listed: other case, a longer or shorter name, a name of the icon package that the
    // list leaves out.
    for (const char* name : {"x", "check", "", "Checks", "Chec", "Acorn", "XCircle ", "ZZZ", "AAA"})
        EXPECT_EQ(icon_def(name), nullptr) << name;
}

TEST(IconTable, RecordsCarryTheirColours) {
    const auto colours = [](std::string_view name) {
        const IconDef* def = icon_def(name);
        return std::pair(def->accent, def->second_accent);
    };
    const Rgb green{0x05, 0x96, 0x69};
    const Rgb red{0xDC, 0x26, 0x26};
    EXPECT_EQ(colours("Check"), std::pair(std::optional(green), std::optional(green)));
    EXPECT_EQ(colours("Backspace"), std::pair(std::optional(red), std::optional(red)));
    EXPECT_EQ(colours("ClientBilling"), std::pair(std::optional(Rgb{0x4F, 0x46, 0xE5}), std::optional(green)));
    EXPECT_EQ(colours("BellSlash"), std::pair(std::optional(Rgb{0xD9, 0x77, 0x06}), std::optional(red)));
    EXPECT_EQ(colours("ArrowLineDown"), std::pair(std::optional<Rgb>(), std::optional(Rgb{0x25, 0x63, 0xEB})));
    EXPECT_EQ(colours("Paragraph"), std::pair(std::optional<Rgb>(), std::optional<Rgb>()));
}

TEST(IconRegistry, ParsesEveryRecordIntoDrawingsInsideTheBox) {
    const IconRegistry registry = build_icon_registry();
    EXPECT_EQ(registry.size(), icon_table().size());
    for (const IconDef& def : icon_table()) {
        const auto found = registry.find(def.name);
        ASSERT_NE(found, registry.end()) << def.name;
        const std::size_t used = std::ranges::count_if(def.paths, [](std::string_view p) { return !p.empty(); });
        EXPECT_EQ(found->second.size(), used) << def.name;
        EXPECT_GT(used, 0U) << def.name;
        for (const IconLayer& layer : found->second) {
            // Every slot of the table parses, and draws inside the box's square from 2 to 22,
            // the part that painting maps onto the icon's rectangle.
            EXPECT_FALSE(layer.subpaths.empty()) << def.name;
            const auto in_box = [](float v) { return v >= 2 - 1e-3F && v <= 22 + 1e-3F; };
            for (const IconSubpath& subpath : layer.subpaths)
                for (IconPoint p : subpath.points) EXPECT_TRUE(in_box(p.x) && in_box(p.y)) << def.name;
            if (is_fill(layer.role)) {
                EXPECT_FALSE(layer.area.trapezoids.empty()) << def.name;
            }
        }
    }
    // The icon package's drawings fill slot 5 and, for an icon with an accent, the faint
    // layer slot 4; the icons drawn here are lines.
    const auto roles = [&](std::string_view name) {
        std::vector<IconRole> roles;
        for (const IconLayer& layer : registry.at(name)) roles.push_back(layer.role);
        return roles;
    };
    EXPECT_EQ(roles("Check"), (std::vector{IconRole::AccentFill, IconRole::Fill}));
    EXPECT_EQ(roles("Paragraph"), (std::vector{IconRole::Fill}));
    EXPECT_EQ(roles("ClientBilling"), (std::vector{IconRole::Line, IconRole::AccentLine, IconRole::SecondAccentLine}));
    EXPECT_EQ(&icon_registry(), &icon_registry());
    EXPECT_EQ(icon_registry().size(), registry.size());
}

}  // namespace
}  // namespace ui
