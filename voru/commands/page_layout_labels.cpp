/*
 * Compares a label with five fixed texts byte for byte, so "size" in lower case does not match.
 */
#include "voru/commands/page_layout_labels.hpp"

#include <algorithm>
#include <array>

namespace voru {

bool is_page_layout_menu_label(std::string_view label) {
    constexpr std::array<std::string_view, 5> kLabels = {"Size", "Margins", "Columns", "Breaks", "Orientation"};
    return std::ranges::find(kLabels, label) != kLabels.end();
}

}  // namespace voru
