// The Drop cap pane: how many lines the first letter spans, and where it goes.

#include "ui/widgets/buttons.hpp"
#include "ui/widgets/number_field.hpp"
#include "voru/editor/format/paragraphs/drop_cap_commands.hpp"
#include "voru/panes/design/design_panes.hpp"

#include <imgui.h>

namespace voru {

namespace {

// Stands in for a stored 0, which means that no number has been chosen yet.
constexpr std::uint32_t kDefaultDropCapLines = 3;

void drop_cap_lines_row(std::uint32_t& lines) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Lines to drop");
    ImGui::SameLine();
    // The field edits an int, so it works on a copy that is written back when the field reports a
    // change. Its range of 1 to 10 keeps the cast back to unsigned from wrapping.
    int value = static_cast<int>(lines);
    ImGui::SetNextItemWidth(-1);
    if (ui::number_field("##drop-lines", value, {1, 10, 0.25F, "%d"}))
        lines = static_cast<std::uint32_t>(value);
}

// The middle argument picks the placement: 1 drops the letter into the text, 2 puts it in the
// margin and 0 takes the drop cap away.
void drop_cap_buttons(Editor& editor, std::uint32_t lines) {
    if (ui::primary_button("Dropped").clicked) apply_drop_cap(editor, 1, lines);
    ImGui::SameLine();
    if (ui::secondary_button("In margin").clicked) apply_drop_cap(editor, 2, lines);
    ImGui::SameLine();
    if (ui::secondary_button("None").clicked) apply_drop_cap(editor, 0, 0);
}

}  // namespace

void drop_cap_pane(PaneContext& context, DesignPanesState& state) {
    std::uint32_t& lines = state.drop_cap_lines;
    // Written through the reference, so the 3 is stored in the state and not just shown.
    if (lines == 0) lines = kDefaultDropCapLines;
    drop_cap_lines_row(lines);
    drop_cap_buttons(context.editor, lines);
}

}  // namespace voru
