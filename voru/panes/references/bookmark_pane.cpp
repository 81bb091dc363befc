// The Bookmark pane: names the selected words as a bookmark and lists the document's
// bookmarks, each with Go to and Delete.

#include "docx/xml/utf8.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/editor/references/links/bookmark_commands.hpp"
#include "voru/panes/pane_input.hpp"
#include "voru/panes/references/reference_panes.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

namespace voru {

namespace {

// The name, then Go to and Delete; they act in the frame they are clicked.
void bookmark_row(const docx::Bookmark& bookmark, std::size_t index, Editor& editor) {
    ImGui::PushID(static_cast<int>(index));
    ImGui::TextUnformatted(bookmark.name.c_str());
    ImGui::SameLine();
    if (ImGui::SmallButton("Go to")) go_to_bookmark(editor, bookmark.name);
    ImGui::SameLine();
    if (ImGui::SmallButton("Delete")) delete_bookmark(editor, bookmark.name);
    ImGui::PopID();
}

}  // namespace

void bookmark_pane(PaneContext& context, ReferencePanesState& state) {
    std::string& name = state.bookmark_name;
    Editor& editor = context.editor;
    focus_field_when_opened(context);
    ImGui::SetNextItemWidth(-1);
    ImGui::InputTextWithHint("##bookmark-name", "Bookmark name", &name);
    const bool entered = field_left_with_enter();
    ui::hint_label("Letters, numbers and underscores, starting with a letter.");
    if (main_button("Add", entered, !docx::trim_white_space(name).empty())) {
        add_bookmark(editor, name);
        name.clear();
    }
    // Listed after adding, so that a bookmark added in this frame shows at once.
    const std::vector<docx::Bookmark> bookmarks = listed_bookmarks(editor.document().body);
    ui::section_heading("Bookmarks");
    if (bookmarks.empty()) ui::hint_label("This document has no bookmarks.");
    for (std::size_t i = 0; i < bookmarks.size(); ++i) bookmark_row(bookmarks[i], i, editor);
}

}  // namespace voru
