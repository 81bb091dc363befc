/*
 * Builds up to two filtered views over the caller's controls, which must outlive them, and counts
 * the rows found.
 */
#include "voru/ribbon/ribbon_rows.hpp"

#include <algorithm>

namespace voru {

RibbonRows ribbon_rows(std::span<const RibbonControl> controls) {
    RibbonRows rows;
    for (const std::uint8_t row : {1, 2})
        if (std::ranges::any_of(controls, [row](const RibbonControl& control) { return control.row == row; }))
            rows.rows[rows.count++] = {controls, row};
    return rows;
}

}  // namespace voru
