#pragma once
// The static icon table: one record per icon name, sorted by name in byte order, each with
// seven path-data slots of fixed roles and two optional accent colours. The table itself is
// generated at build time (ui/icons/data/generate_icon_table.py).

#include "ui/interface_theme.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace ui {

// How a slot is painted and which colour it takes. The fill roles come last: every role
// after SecondAccentLine is filled, the others are stroked.
enum class IconRole : std::uint8_t { Line, AccentLine, SecondAccentLine, AccentFill, Fill };

inline constexpr std::size_t kIconSlots = 7;
inline constexpr std::array<IconRole, kIconSlots> kIconSlotRoles = {
    IconRole::Line,       IconRole::AccentLine, IconRole::Line,
    IconRole::AccentLine, IconRole::AccentFill, IconRole::Fill,
    IconRole::SecondAccentLine,
};

inline bool is_fill(IconRole role) { return role > IconRole::SecondAccentLine; }

struct IconDef {
    std::string_view name;
    // SVG path data in a 24-unit box with y downwards; an empty text leaves the slot unused.
    std::array<std::string_view, kIconSlots> paths;
    std::optional<Rgb> accent;
    std::optional<Rgb> second_accent;
};

// Every record, sorted by name in byte order.
std::span<const IconDef> icon_table();

// The record named `name` (case-sensitive), found by bisection; null when there is none.
const IconDef* icon_def(std::string_view name);

}  // namespace ui
