// The Cross-reference pane: a button per bookmark that puts a REF field (the bookmarked
// words) or a PAGEREF field (its page) at the caret.

#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/editor/references/links/bookmark_commands.hpp"
#include "voru/editor/references/fields/field_commands.hpp"
#include "voru/panes/references/reference_panes.hpp"

#include <imgui.h>

namespace voru {

namespace {


}  // namespace

void cross_reference_pane(PaneContext& context, ReferencePanesState& state) {
    Editor& editor = context.editor;
    bool& page_number = state.xref_page_number;
    const std::vector<docx::Bookmark> bookmarks = listed_bookmarks(editor.document().body);
    // Asked every frame while the pane shows; the layout keeps its result until the
    // document changes.
    const std::vector<std::uint32_t> pages = print_page_numbers(editor, context.layout);
    if (bookmarks.empty()) ui::label("Add a bookmark first: Insert, Bookmark.", {.size = 13, .colour = ui::kHintText});
    ImGui::Checkbox("Insert the page number instead of the text", &page_number);
    for (std::size_t i = 0; i < bookmarks.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::Button(bookmarks[i].name.c_str())) {
            const std::optional<std::string> page =
                bookmark_page_text(editor.document().body, pages, bookmarks[i].name);
            insert_cross_reference(editor, bookmarks[i].name, page_number, page);
        }
        ImGui::PopID();
    }
}

}  // namespace voru
