#include "voru/shell/frame/document_chrome.hpp"

#include "platform/key_presses.hpp"
#include "voru/panes/lists/list_panes_state.hpp"
#include "voru/ribbon/executor/button_executor.hpp"
#include "voru/ribbon/model/listed_tabs.hpp"
#include "voru/ribbon/ribbon_strip.hpp"
#include "voru/ribbon/top_bar.hpp"
#include "voru/shell/app/action_support.hpp"
#include "voru/shell/frame/frame_panels.hpp"
#include "voru/shell/documents/save_document.hpp"
#include "voru/shell/shortcuts/shortcut_chords.hpp"
#include "voru/editor/lists/numbering_check.hpp"
#include "voru/shell/frame/status_bar.hpp"

// Only the key codes: the window fills its key state with GLFW's codes.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <utility>

namespace voru {

namespace {

// The top bar's row with a 1-point line along its bottom edge.
void top_bar_row(App& app, platform::GuiContext& context, platform::WindowFrame& window, const TabConditions& tabs,
                 float width) {
    TopBarContext bar{.ribbon = app.ribbon,
                      .editor = *app.editor,
                      .text = context.text(),
                      .requests = app.requests,
                      .layout = app_layout_session(app, context),
                      .view = document_view(app),
                      .window = window,
                      .tabs = tabs};
    top_bar(bar, width);
    const ImVec2 end = ImGui::GetItemRectMax();
    ImGui::GetWindowDrawList()->AddRectFilled({ImGui::GetItemRectMin().x, end.y - 1}, end, kPanelStroke);
}

// The chord of the first shortcut row that runs a command, after the user's chords:
// an empty text when the user turned that row off, none when no row runs it.
std::optional<std::string> command_chord(const App& app, CommandId command) {
    for (const ShortcutDef& row : shortcut_defs())
        if (row.command == command) return effective_chord(row, app.shortcut_overrides).value_or("");
    return std::nullopt;
}

// The current tab's strip; a clicked button is run. The tooltips show the chords that
// run the commands now.
void ribbon(App& app, platform::GuiContext& context, const RibbonTab& tab, float width) {
    std::optional<ControlClick> click;
    const CommandChord chord = [&app](CommandId command) { return command_chord(app, command); };
    const ButtonTarget target{app.ribbon, *app.editor, app_layout_session(app, context), app.requests,
                              document_view(app)};
    RibbonStripContext strip{.state = app.ribbon,
                             .editor = *app.editor,
                             .view = document_view(app),
                             .text = context.text(),
                             .click = click,
                             .chord = chord,
                             .target = &target};
    ribbon_strip_row(tab, strip, width);
    if (click && click_runs_command(*click)) run_button_command(target, *click->control);
}

// A message an editing command left is shown until the document changes or another
// request is made.
void take_editor_message(App& app, bool requested) {
    Editor& editor = *app.editor;
    if (requested || editor.revision() != app.last_seen_revision) app.editor_message.reset();
    app.last_seen_revision = editor.revision();
    if (std::optional<std::string> message = editor.take_status()) app.editor_message = std::move(message);
}

}  // namespace

void document_chrome(App& app, platform::GuiContext& context, platform::WindowFrame& window) {
    if (!app.editor) return;
    const float width = ImGui::GetMainViewport()->WorkSize.x;
    // A tab that is no longer listed (the caret left the table) gives way to Home before
    // anything shows it.
    // Ctrl+F1 puts the ribbon away to its tab bar, or shows it again.
    if (platform::take_ctrl_chord({.key = GLFW_KEY_F1}))
        run_command(app_command_target(app, context), "view.collapseRibbon");
    const TabConditions tabs = tab_conditions(*app.editor, document_view(app));
    keep_current_tab_listed(app.ribbon, tabs);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {2, 0});
    top_bar_row(app, context, window, tabs, width);
    // The tab a header click chose this frame is drawn at once.
    ribbon(app, context, keep_current_tab_listed(app.ribbon, tabs), width);
    take_editor_message(app, std::exchange(app.last_seen_requests_made, app.requests.made()) != app.requests.made());
    const bool unsaved = has_unsaved_changes(*app.editor);
    const StatusBarInputs inputs{.editor_message = app.editor_message,
                                 .unsaved = unsaved,
                                 .status_text = app.status_text,
                                 .lost_clauses = numbering_check(*app.editor).size(),
                                 .error_message = app.error_message,
                                 .zoom = document_view(app).zoom};
    status_bar(inputs, app.status_line, app.requests, app.pane_states.of<ListPanesState>().customise);
    ImGui::PopStyleVar();
}

}  // namespace voru
