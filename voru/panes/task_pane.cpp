#include "voru/panes/task_pane.hpp"

#include "ui/widgets/pane_header.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/panes/borders/borders_panes.hpp"
#include "voru/panes/design/design_panes.hpp"
#include "voru/panes/format/format_panes.hpp"
#include "voru/panes/inspect/inspect_panes.hpp"
#include "voru/panes/links/link_pane.hpp"
#include "voru/panes/lists/list_panes.hpp"
#include "voru/panes/mailmerge/mailmerge_panes.hpp"
#include "voru/panes/objects/alt_text_pane.hpp"
#include "voru/panes/objects/form_object_panes.hpp"
#include "voru/panes/pages/page_panes.hpp"
#include "voru/panes/references/reference_panes.hpp"
#include "voru/panes/review/review_panes.hpp"
#include "voru/panes/search/search_panes.hpp"
#include "voru/panes/settings/settings_panes.hpp"
#include "voru/panes/styles/styles_panes.hpp"
#include "voru/panes/tables/table_panes.hpp"
#include "voru/panes/templates/template_panes.hpp"
#include "voru/panes/text/text_panes.hpp"

#include <algorithm>
#include <imgui.h>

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

void pane_body(PaneContext& context) {
    switch (context.kind) {
        case PaneKind::Find:
        case PaneKind::Replace:
            find_pane(context);
            return;
        case PaneKind::GoTo:
            go_to_pane(context);
            return;
        case PaneKind::Navigation:
            navigation_pane(context);
            return;
        case PaneKind::WordCount:
            word_count_pane(context);
            return;
        case PaneKind::Symbol:
            symbol_pane(context);
            return;
        case PaneKind::Clipboard:
            clipboard_pane(context);
            return;
        case PaneKind::ParagraphSettings:
            paragraph_settings_pane(context);
            return;
        case PaneKind::Font:
            font_pane(context);
            return;
        case PaneKind::PageSetup:
            page_setup_pane(context);
            return;
        case PaneKind::PageBorders:
            page_borders_pane(context);
            return;
        case PaneKind::HeaderAndFooter:
            header_footer_pane(context);
            return;
        case PaneKind::Link:
            link_pane(context);
            return;
        case PaneKind::Bookmark:
            bookmark_pane(context);
            return;
        case PaneKind::FootnotesAndEndnotes:
            notes_pane(context);
            return;
        case PaneKind::CrossReference:
            cross_reference_pane(context);
            return;
        case PaneKind::InsertCaption:
            caption_pane(context);
            return;
        case PaneKind::MarkIndexEntry:
            index_entry_pane(context);
            return;
        case PaneKind::MarkCitation:
            citation_pane(context);
            return;
        case PaneKind::CitationsAndSources:
            sources_pane(context);
            return;
        case PaneKind::AltTextAndCrop:
            alt_text_pane(context);
            return;
        case PaneKind::Comments:
            comments_pane(context);
            return;
        case PaneKind::Changes:
            changes_pane(context);
            return;
        case PaneKind::MailMerge:
            mail_merge_pane(context);
            return;
        case PaneKind::Envelopes:
            envelopes_pane(context);
            return;
        case PaneKind::Labels:
            labels_pane(context);
            return;
        case PaneKind::TableProperties:
            table_properties_pane(context);
            return;
        case PaneKind::Sort:
            sort_pane(context);
            return;
        case PaneKind::ConvertTableAndText:
            convert_table_text_pane(context);
            return;
        case PaneKind::Formula:
            formula_pane(context);
            return;
        case PaneKind::Accessibility:
            accessibility_pane(context);
            return;
        case PaneKind::Info:
            info_pane(context);
            return;
        case PaneKind::StyleInspector:
            style_inspector_pane(context);
            return;
        case PaneKind::Styles:
            styles_pane(context);
            return;
        case PaneKind::ModifyStyle:
            modify_style_pane(context);
            return;
        case PaneKind::BordersAndShading:
            borders_and_shading_pane(context);
            return;
        case PaneKind::Watermark:
            watermark_pane(context);
            return;
        case PaneKind::DropCap:
            drop_cap_pane(context);
            return;
        case PaneKind::CoverPage:
            cover_page_pane(context);
            return;
        case PaneKind::SignatureLine:
            signature_line_pane(context);
            return;
        case PaneKind::CheckBoxOptions:
            check_box_options_pane(context);
            return;
        case PaneKind::TextBox:
            text_box_pane(context);
            return;
        case PaneKind::QuickParts:
            quick_parts_pane(context);
            return;
        case PaneKind::Templates:
            templates_pane(context);
            return;
        case PaneKind::SearchCommands:
            command_search_pane(context);
            return;
        case PaneKind::DocumentProperties:
            document_properties_pane(context);
            return;
        case PaneKind::RestrictEditing:
            restrict_editing_pane(context);
            return;
        case PaneKind::Recover:
            recover_pane(context);
            return;
        case PaneKind::CustomiseList:
            customise_list_pane(context);
            return;
        case PaneKind::DefineList:
            define_list_pane(context);
            return;
        default:
            // The other panes' bodies are still to come: their header shows alone.
            return;
    }
}

}  // namespace

void task_pane_ui(PaneContext& context) {
    bool closed = false;
    ui::pane_header(pane_title(context.kind), closed);
    rule();
    if (closed) context.requests.push(ShowPane{});
    pane_body(context);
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
