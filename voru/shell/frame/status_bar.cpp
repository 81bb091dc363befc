/*
 * Draws one row in the current ImGui window, working from its right end: the zoom text is placed
 * first, and its rectangle then limits how far the sentence and the lost-clause warning may reach.
 * The StatusLine passed in picks the sentence from what earlier frames showed, so the caller keeps
 * the same one from frame to frame. A click on the warning opens nothing here: it queues a request
 * and drops the list draft.
 */
#include "voru/shell/frame/status_bar.hpp"

#include "ui/widgets/widget_colours.hpp"
#include "voru/ribbon/controls/zoom_percent.hpp"

#include <algorithm>
#include <imgui.h>

namespace voru {

namespace {

constexpr float kMinimumHeight = 20;
constexpr float kLeftSpace = 12;
constexpr float kRightSpace = 12;
constexpr float kSentenceGap = 16;  // between the sentence and the warning

// A label vertically centred in the row that starts at `top`.
void label(const std::string& text, ImU32 colour, float top, float height) {
    // A 14-point line in a 20-point row starts 3 points down; the max stops a taller line from
    // starting above the row.
    ImGui::SetCursorPosY(top + std::max((height - ImGui::GetTextLineHeight()) / 2, 0.0F));
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopStyleColor();
}

}  // namespace

std::string status_first_text(const StatusBarInputs& inputs) {
    // Only presence is tested, so even an empty message hides the two texts below.
    if (inputs.editor_message) return *inputs.editor_message;
    if (inputs.unsaved) return "Unsaved changes";
    return inputs.status_text;
}

std::string lost_clauses_warning(std::size_t lost_clauses) {
    if (lost_clauses == 0) return {};
    if (lost_clauses == 1) return "1 number has lost its clause";
    return std::to_string(lost_clauses) + " numbers have lost their clause";
}

void status_bar(const StatusBarInputs& inputs, StatusLine& line, UiRequests& requests,
                std::optional<CustomiseListDraft>& list_draft) {
    const float left = ImGui::GetCursorPosX();
    const float top = ImGui::GetCursorPosY();
    const float height = std::max(kMinimumHeight, ImGui::GetTextLineHeight());
    // The zoom first, at the right end; the texts are cut off before it.
    const std::string zoom = zoom_percent_text(inputs.zoom);
    // With the content's right edge at 792 and a zoom text 30 wide, it starts at 792 - 12 - 30 =
    // 750.
    const float zoom_left = ImGui::GetWindowContentRegionMax().x - kRightSpace - ImGui::CalcTextSize(zoom.c_str()).x;
    ImGui::SetCursorPosX(zoom_left);
    label(zoom, ui::kHintText, top, height);
    const ImVec2 zoom_min = ImGui::GetItemRectMin();
    ImGui::SetCursorPos({left, top});
    // Only the right edge is meant to cut the texts, 12 points before the zoom; the vertical range
    // leaves a row's height spare above and below.
    ImGui::PushClipRect({ImGui::GetWindowPos().x, zoom_min.y - height},
                        {zoom_min.x - kRightSpace, zoom_min.y + 2 * height}, true);
    ImGui::Dummy({kLeftSpace, height});
    ImGui::SameLine(0, 0);
    const StatusSentence sentence = line.sentence(status_first_text(inputs), inputs.error_message);
    label(sentence.text, sentence.error ? ui::kErrorText : ui::kHintText, top, height);
    if (const std::string warning = lost_clauses_warning(inputs.lost_clauses); !warning.empty()) {
        ImGui::SameLine(0, kSentenceGap);
        label(warning, ui::kErrorText, top, height);
        // Hover and click refer to the last item submitted, so nothing may be drawn between the
        // warning's label and these tests.
        if (ImGui::IsItemHovered()) {
            ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
            ImGui::SetTooltip("Opens Customise list, where they can be joined back.");
        }
        if (ImGui::IsItemClicked()) {
            requests.push(ShowPane{PaneKind::CustomiseList});
            list_draft.reset();
        }
    }
    ImGui::PopClipRect();
}

}  // namespace voru
