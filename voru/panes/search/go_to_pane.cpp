// The Go to pane: a page number for the page view to bring into view.

#include "ui/widgets/labels.hpp"
#include "voru/panes/pane_input.hpp"
#include "voru/panes/search/search_actions.hpp"
#include "voru/panes/search/search_panes.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

namespace voru {

namespace {

constexpr float kPageFieldWidth = 80;

}  // namespace

void go_to_pane(PaneContext& context, SearchPanesState& state) {
    ImGui::TextUnformatted("Page number");
    ImGui::SetNextItemWidth(kPageFieldWidth);
    focus_field_when_opened(context);
    // Everything after "##" serves only as the widget's ID and is not drawn, so the caption is the
    // separate text above.
    ImGui::InputText("##page-number", &state.go_to_page_text);
    const bool entered = field_left_with_enter();
    ImGui::SameLine();
    if (main_button("Go to", entered)) {
        const auto page = requested_page(state.go_to_page_text);
        // The result has three outcomes: "0" or "abc" gives an error to show, a blank field gives
        // an empty optional and asks for nothing, and "3" or "+3" sets page 3, unwrapped twice.
        if (!page)
            state.go_to_message = page.error();
        else if (*page)
            context.view.go_to_page = **page;
    }
    if (state.go_to_message) ui::grey_label(*state.go_to_message);
}

}  // namespace voru
