#include "ui/widgets/pane_header.hpp"

#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"

#include <algorithm>
#include <string>

namespace ui {

namespace {

constexpr LabelLook kTitleLook{.size = 15, .colour = kTitleText, .strong = true};

}  // namespace

void pane_header(std::string_view title, bool& closed) {
    const ImVec2 top = ImGui::GetCursorScreenPos();
    const float right = top.x + ImGui::GetContentRegionAvail().x;
    const float title_width = std::max(right - kCloseButtonSide - top.x, 0.0F);
    const ImVec2 title_size = label_size(title, kTitleLook, title_width);
    const float row_height = std::max(title_size.y, kCloseButtonSide);
    // Both centred on the row, the title at the left and the button at the right end.
    paint_label(*ImGui::GetWindowDrawList(), {top.x, top.y + (row_height - title_size.y) / 2}, title, kTitleLook,
                title_width);
    ImGui::SetCursorScreenPos({std::max(right - kCloseButtonSide, top.x), top.y + (row_height - kCloseButtonSide) / 2});
    closed = close_button("Close " + std::string(title)).clicked;
    // The row's full height, whichever of the two is taller.
    ImGui::SetCursorScreenPos(top);
    ImGui::Dummy({right - top.x, row_height});
}

}  // namespace ui
