// The Link pane: the link the caret stands in, a new link to an address, and links to
// the document's bookmarks.

#include "voru/panes/links/link_pane.hpp"

#include "docx/xml/utf8.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/editor/references/links/bookmark_commands.hpp"
#include "voru/editor/references/links/hyperlink_commands.hpp"
#include "voru/editor/references/links/link_insertion.hpp"
#include "voru/panes/pane_input.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

namespace voru {

namespace {

constexpr float kSpaceAfterLink = 8;

void link_at_caret(PaneContext& context) {
    Editor& editor = context.editor;
    const auto link = hyperlink_at_caret(editor);
    if (!link) return;
    ui::hint_label("The caret is in a link to " + link->target + ".");
    if (ui::secondary_button("Remove link").clicked) remove_hyperlink(editor);
    // A link that may not be opened still gets "Remove link"; only the second button is left out.
    if (link_opens(link->target)) {
        ImGui::SameLine();
        if (ui::secondary_button("Open link").clicked) context.requests.push(OpenLink{link->target});
    }
    ImGui::Dummy({0, kSpaceAfterLink});
}

void bookmark_links(Editor& editor, LinkPaneState& state) {
    const std::vector<docx::Bookmark> bookmarks = listed_bookmarks(editor.document().body);
    if (bookmarks.empty()) return;
    ui::section_heading("Place in this document");
    for (std::size_t i = 0; i < bookmarks.size(); ++i) {
        // The row number goes into the id, so two bookmarks with the same name would still have
        // separate buttons.
        ImGui::PushID(static_cast<int>(i));
        const bool clicked = ui::secondary_button(bookmarks[i].name).clicked;
        ImGui::PopID();
        if (!clicked) continue;
        insert_bookmark_link(editor, bookmarks[i].name, state.text);
        state.text.clear();
        return;  // the list changes with the link; the next frame shows it
    }
}

}  // namespace

void link_pane(PaneContext& context, LinkPaneState& state) {
    Editor& editor = context.editor;
    link_at_caret(context);
    // Done before the text field is drawn, so selected words show in the same frame. While words
    // are selected, emptying the field by hand fills it again on the next frame.
    if (state.text.empty()) state.text = editor.selected_text();
    focus_field_when_opened(context);
    ImGui::SetNextItemWidth(-1);
    ImGui::InputTextWithHint("##link-address", "Address, such as https://example.com", &state.address);
    bool entered = field_left_with_enter();
    ImGui::SetNextItemWidth(-1);
    ImGui::InputTextWithHint("##link-text", "Text to show", &state.text);
    // The call stands first because "||" skips its right side once the left is true; this way
    // Enter is checked for the text field in every frame.
    entered = field_left_with_enter() || entered;
    // Trimming serves only this test, so an address of spaces inserts nothing; the address is
    // passed on as typed.
    if (main_button("Insert link", entered, !docx::trim_white_space(state.address).empty())) {
        insert_external_link(editor, state.address, state.text);
        // Both fields are emptied without looking at the outcome, so a refused address is cleared
        // too.
        state.address.clear();
        state.text.clear();
    }
    bookmark_links(editor, state);
}

}  // namespace voru
