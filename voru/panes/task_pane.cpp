#include "voru/panes/task_pane.hpp"

#include "platform/key_presses.hpp"
#include "ui/widgets/pane_header.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/panes/pane_registry.hpp"

#include <algorithm>
#include <imgui.h>
#include <imgui_internal.h>

namespace voru {

namespace {

constexpr ImGuiWindowFlags kPanelFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                         ImGuiWindowFlags_NoResize;
constexpr float kMargin = 12;
constexpr float kSplitterWidth = 4;
constexpr float kSpaceAboveRule = 6;
constexpr float kSpaceBelowRule = 8;

// The strip along the panel's left edge that drags the edge; it lies in the window's
// margin, outside the clipping of its content.
void splitter(float& width, float widest, float height) {
    const ImVec2 content = ImGui::GetCursorScreenPos();
    const ImVec2 corner = ImGui::GetWindowPos();
    ImGui::PushClipRect(corner, {corner.x + kSplitterWidth, corner.y + height}, false);
    ImGui::SetCursorScreenPos(corner);
    ImGui::InvisibleButton("##splitter", {kSplitterWidth, height});
    ImGui::PopClipRect();
    if (ImGui::IsItemHovered() || ImGui::IsItemActive()) ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeEW);
    if (ImGui::IsItemActive())
        width = std::clamp(width - ImGui::GetIO().MouseDelta.x, kTaskPaneMinimumWidth, widest);
    ImGui::SetCursorScreenPos(content);
}

// A one-point line across the panel's content under the item before it, with its space
// above and below.
void rule() {
    const float left = ImGui::GetCursorScreenPos().x;
    const float y = ImGui::GetItemRectMax().y + kSpaceAboveRule;
    const float right = left + ImGui::GetContentRegionAvail().x;
    ImGui::GetWindowDrawList()->AddLine({left, y + 0.5F}, {right, y + 0.5F}, ui::kPanelStroke, 1.0F);
    ImGui::SetCursorScreenPos({left, y + 1 + kSpaceBelowRule});
}

// Whether a text field of the pane drawn now (or of an area inside it) has the keyboard.
bool pane_field_has_keyboard() {
    const ImGuiContext& gui = *ImGui::GetCurrentContext();
    return gui.ActiveId != 0 && gui.InputTextState.ID == gui.ActiveId && gui.ActiveIdWindow &&
           gui.ActiveIdWindow->RootWindow == ImGui::GetCurrentWindow()->RootWindow;
}

}  // namespace

void task_pane_ui(PaneContext& context) {
    bool closed = false;
    const PaneRecord& pane = pane_record(context.kind);
    const bool field_had_keyboard = pane_field_has_keyboard();
    ui::pane_header(pane.title, closed);
    rule();
    if (closed) context.requests.push(ShowPane{});
    pane.body(context);
    // Escape leaves a field of the pane for the text.
    if (field_had_keyboard && platform::key_pressed(platform::named_key(ImGuiKey_Escape), false))
        context.view.take_keyboard = true;
}

void bring_section_into_view(PaneContext& context, std::string_view heading) {
    std::optional<SectionToShow>* section = context.section;
    if (!section || !*section || (*section)->heading != heading) return;
    // The heading's distance from the panel's top edge, and where it is to stand.
    const float top = ImGui::GetItemRectMin().y - ImGui::GetWindowPos().y;
    const float wanted = ImGui::GetStyle().WindowPadding.y;
    // A scroll asked for takes effect in the next frame.
    if ((*section)->asked && (top <= wanted + 1 || ImGui::GetScrollY() >= ImGui::GetScrollMaxY())) {
        section->reset();
        return;
    }
    ImGui::SetScrollFromPosY(top - wanted, 0.0F);
    (*section)->asked = true;
}

float task_pane(PaneContext& context, float top, float& width) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const float widest = std::max(viewport->WorkSize.x - kTaskPaneMinimumWidth, kTaskPaneMinimumWidth);
    width = std::clamp(width, kTaskPaneMinimumWidth, widest);
    const float height = std::max(viewport->WorkSize.y - top, 0.0F);
    ImGui::SetNextWindowPos({viewport->WorkPos.x + viewport->WorkSize.x - width, viewport->WorkPos.y + top});
    ImGui::SetNextWindowSize({width, height});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ui::kWhiteFill);
    ImGui::PushStyleColor(ImGuiCol_Border, ui::kPanelStroke);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {kMargin, kMargin});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.0F);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0F);
    ImGui::Begin("##side-pane", nullptr, kPanelFlags);
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor(2);
    splitter(width, widest, height);
    task_pane_ui(context);
    // A body that grew shorter under a scrolled pane (the list it showed was dropped)
    // scrolls back, so that no blank panel stays.
    if (ImGui::GetScrollY() > ImGui::GetScrollMaxY()) ImGui::SetScrollY(ImGui::GetScrollMaxY());
    const float shown_width = ImGui::GetWindowWidth();
    ImGui::End();
    return shown_width;
}

}  // namespace voru
