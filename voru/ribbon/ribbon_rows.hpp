#pragma once
// A group's controls by row: the controls of row 1, then those of row 2, each in list
// order. A row without controls is left out.

#include "voru/ribbon/ribbon_records.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace voru {

// One row of a group: the group's controls filtered by row number, without copying.
struct RibbonRow {
    std::span<const RibbonControl> controls;  // the whole group's
    std::uint8_t row = 1;

    template <typename Visit>
    void for_each(Visit&& visit) const {
        for (const RibbonControl& control : controls)
            if (control.row == row) visit(control);
    }
};

struct RibbonRows {
    std::array<RibbonRow, 2> rows;
    std::size_t count = 0;
};

RibbonRows ribbon_rows(std::span<const RibbonControl> controls);

}  // namespace voru
