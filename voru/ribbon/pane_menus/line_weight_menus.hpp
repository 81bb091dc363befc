#pragma once
// The line-weight pickers of the border dialogs. Weights are eighths of a point, as
// the dialogs keep them; the row of the current weight shows selected and choosing a
// row sets the weight.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace voru {

// The weights offered, ¼ pt to 3 pt.
inline constexpr std::array<std::uint32_t, 7> kLineWeights{2, 4, 6, 8, 12, 18, 24};

// "¼ pt", "1½ pt" and so on, as the table borders dialog labels its weights.
std::string_view fraction_weight_label(std::uint32_t eighths);

// The weight in points in its shortest decimal form and " pt": "0.25 pt", "1 pt".
std::string decimal_weight_label(std::uint32_t eighths);

// The table borders dialog's menu, labelled in fractions. True when a row was chosen.
bool border_weight_menu(std::uint32_t& weight);

// The page borders dialog's menu, labelled in decimals. True when a row was chosen.
bool page_border_weight_menu(std::uint32_t& weight);

// The paragraph borders dialog: a row per weight, each with a 60 by 14 preview of the
// line. True when a row was chosen: the caller then copies its current line onto the
// sides that are present.
bool border_weight_rows(std::uint32_t& weight);

}  // namespace voru
