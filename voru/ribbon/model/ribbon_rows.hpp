#pragma once
// A group's controls by row: for each row number of a range in turn, the controls of
// that row in list order. A row without controls is left out.

#include "voru/ribbon/model/ribbon_records.hpp"

#include <algorithm>
#include <cstdint>
#include <ranges>

namespace voru {

// One row of a group: the group's controls filtered by row number, without copying.
struct RibbonRow {
    std::span<const RibbonControl> controls;  // the whole group's
    std::uint8_t row = 1;

    bool empty() const {
        return std::ranges::none_of(controls, [this](const RibbonControl& control) { return control.row == row; });
    }

    template <typename Visit>
    void for_each(Visit&& visit) const {
        for (const RibbonControl& control : controls)
            if (control.row == row) visit(control);
    }
};

// The non-empty rows `first` to `last` of a group, worked out as the caller walks them.
inline auto ribbon_rows(std::span<const RibbonControl> controls, std::uint8_t first = 1, std::uint8_t last = 2) {
    return std::views::iota(int{first}, int{last} + 1) | std::views::transform([controls](int row) {
               return RibbonRow{controls, static_cast<std::uint8_t>(row)};
           }) |
           std::views::filter([](const RibbonRow& row) { return !row.empty(); });
}

}  // namespace voru
