/*
 * Lays out the window from measured sizes: the height top_panel returns is where side_pane starts,
 * and central_area fills what that height and the pane's width leave. They must therefore be
 * called in that order in each frame. The state that outlasts a frame lives in App, such as the
 * view settings, the pane drawn last and the text for the status bar. With no document open, the
 * central area shows the Home screen and carries out what the user chose there.
 */
#include "voru/shell/frame/frame_panels.hpp"

#include "docx/xml/utf8.hpp"
#include "voru/home/home_screen.hpp"
#include "voru/panes/task_pane.hpp"
#include "voru/shell/frame/document_chrome.hpp"
#include "voru/shell/app/action_support.hpp"
#include "voru/shell/documents/open_document.hpp"
#include "voru/view/outline/outline_view.hpp"
#include "voru/view/page_view.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <imgui.h>
#include <imgui_internal.h>
#include <utility>

namespace voru {

namespace {

// A click must not raise one panel over another, and no position is kept between runs because
// every frame sets it anew.
constexpr ImGuiWindowFlags kPanelFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
constexpr float kMinimumTopPanelHeight = 20;
constexpr float kSplitGap = 6;

// Leaves read mode and focus mode, back to one page across.
void leave_reading(ViewSettings& view) {
    view.focus_mode = false;
    view.read_mode = false;
    view.pages_across = 1;
}

void exit_bar(ViewSettings& view) {
    // Read mode decides the label when both modes are on; either label leaves both.
    const bool clicked = ImGui::Button(view.read_mode ? "Exit read mode" : "Exit focus");
    // A release over the button counts too, so that a press that began elsewhere works.
    if (clicked || (ImGui::IsItemHovered() && ImGui::IsMouseReleased(ImGuiMouseButton_Left))) leave_reading(view);
    ImGui::SameLine();
    ImGui::PushStyleColor(ImGuiCol_Text, ui::kHintText);
    ImGui::TextUnformatted("or press Esc");
    ImGui::PopStyleColor();
}

// One page view in a scroll area of both directions; its message, if any.
std::optional<std::string> page_view_area(platform::GuiContext& context, App& app, unsigned index, ImVec2 size) {
    // Both halves of split view name their child "page-view"; the index in the ID keeps them two
    // windows, each with its own scroll position.
    ImGui::PushID(static_cast<int>(index));
    std::optional<std::string> message;
    start_new_document_at_top(app.page_views, *app.editor, index);
    if (ImGui::BeginChild("page-view", size, false, ImGuiWindowFlags_HorizontalScrollbar))
        message = page_view_ui(context, app.page_views, *app.editor, index);
    // ImGui wants EndChild even after BeginChild returned false; the page view is then not drawn
    // and the message stays empty.
    ImGui::EndChild();
    ImGui::PopID();
    return message;
}

// The name the account button shows: the account's when signed in, else the user name of
// the options, else the system's.
std::string account_button_name(const App& app) {
    if (const auto* session = std::get_if<Session>(&app.account_state))
        return voru::display_name(session->email, session->name);
    if (app.options) {
        // A name of white space alone counts as unset, so the system's name is used.
        const std::string_view name = docx::trim_white_space(app.options->user_name);
        if (!name.empty()) return std::string(name);
    }
    // Looked up once: it reads the user database, and the Home screen draws every frame.
    static const std::string system_name = system_author_name();
    return system_name;
}

// The Home screen in the central area, then what it asked for.
void home_area(App& app, platform::WindowFrame& frame, const GetEnv& getenv, platform::CredentialStore* store) {
    const char* home_folder = std::getenv("HOME");
    const std::string name = account_button_name(app);
    // The Home context holds this object's address, so it has to live until home_screen returns.
    AccountContext account{
        .state = app.account_state,
        .message = app.account_message,
        .receiver = app.account_receiver,
        .server = account_server(getenv),
        .store = store,
        .launcher = app_launcher(app),
    };
    // The time is floored to whole seconds, so 12.9 becomes 12. HOME may be unset, and a path must
    // not be built from a null pointer.
    HomeContext home{
        .state = app.home,
        .error = app.error_message,
        .display_name = name,
        .signed_in = std::holds_alternative<Session>(app.account_state),
        .now = std::chrono::floor<std::chrono::seconds>(app.system_now()).time_since_epoch().count(),
        .home_folder = home_folder ? std::optional<std::filesystem::path>(home_folder) : std::nullopt,
        .account = &account,
    };
    const HomeFrame result = home_screen(home);
    // Comes before the early return, so that the screen gets its next frame even when nothing was
    // chosen.
    if (result.wants_another_frame) frame.request_repaint();
    if (!result.carry_out) return;
    if (const auto* open = std::get_if<OpenRecent>(&*result.carry_out)) {
        // Makes update_frame drop the input that queued up during the opening and draw the next
        // frame at once.
        app.frame_blocked = true;
        app.open_document(open->path);
    } else if (std::holds_alternative<BrowseFiles>(*result.carry_out)) {
        app.open_with_dialog();
    } else if (const auto* create = std::get_if<CreateFromTemplate>(&*result.carry_out)) {
        app.frame_blocked = true;
        create_from_template(app, create->template_index);
    }
}

}  // namespace

float top_panel(App& app, platform::GuiContext& context, platform::WindowFrame& window) {
    // Read once, because the exit bar can clear both modes while it draws; the chrome then appears
    // in the next frame.
    const bool reading = document_view(app).read_mode || document_view(app).focus_mode;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->WorkPos);
    // Equal least and greatest widths pin the panel to the window's width, so auto-resize changes
    // only its height. In a work area 12 points high the upper limit is still 20, never below the
    // lower one.
    ImGui::SetNextWindowSizeConstraints({viewport->WorkSize.x, kMinimumTopPanelHeight},
                                        {viewport->WorkSize.x, std::max(viewport->WorkSize.y, kMinimumTopPanelHeight)});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, reading ? kCentralAreaFill : ui::kWhiteFill);
    ImGui::PushStyleColor(ImGuiCol_Border, kPanelStroke);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, reading ? ImVec2(6, 6) : ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, reading ? 0.0F : 1.0F);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0F);
    ImGui::Begin("##top-panel", nullptr, kPanelFlags | ImGuiWindowFlags_AlwaysAutoResize);
    // Begin has already used these styles; popping them here keeps them from the widgets and child
    // windows inside. The counts must match the pushes above.
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor(2);
    if (reading) {
        exit_bar(document_view(app));
    } else {
        // The chrome's inner margin: 4 points at the top only.
        ImGui::Dummy({0, 4});
        document_chrome(app, context, window);
    }
    // Asked before End, while the panel is still the current window. ImGui fits an auto-resized
    // window to the content of the frame before, so a change in height reaches the panels below
    // one frame late.
    const float height = ImGui::GetWindowHeight();
    ImGui::End();
    return height;
}

float side_pane(App& app, platform::GuiContext& context, float top) {
    if (!app.editor || !app.side_pane) {
        // A section still waiting to be shown must not carry over to a pane opened later.
        app.pane_section.reset();
        // A pane closed sends the user back to the text.
        if (std::exchange(app.pane_drawn_last, std::nullopt) && app.editor) document_view(app).take_keyboard = true;
        return 0;
    }
    // Stores this frame's pane and compares it with the last one: Find after none is true, Find
    // after Find is false. find_and_replace_keys clears the stored pane, so Ctrl+F counts as newly
    // shown even when Find was open.
    const bool newly_shown = std::exchange(app.pane_drawn_last, app.side_pane) != app.side_pane;
    // Kept out of the condition below: there a new pane would short-circuit past this store, and
    // the next frame would scroll to the top again.
    const bool new_document =
        std::exchange(app.pane_document_last, app.editor->document_id()) != app.editor->document_id();
    // A pane shown anew, or for another document, starts at its top with its header in
    // view: the scroll of a longer body before it would show nothing of it.
    if (newly_shown || new_document) ImGui::SetNextWindowScroll({0, 0});
    PaneContext pane{
        .kind = *app.side_pane,
        .editor = *app.editor,
        .view = document_view(app),
        .requests = app.requests,
        .states = app.pane_states,
        .layout = app_layout_session(app, context),
        .newly_shown = newly_shown,
        .section = &app.pane_section,
    };
    const float width = task_pane(pane, top, app.side_pane_width);
    // A section the pane did not draw (a step not open yet) is not looked for later.
    if (app.pane_section && !app.pane_section->asked) app.pane_section.reset();
    return width;
}

void central_area(platform::GuiContext& context, App& app, platform::WindowFrame& frame, float top, float right,
                  const GetEnv& getenv, platform::CredentialStore* store) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos({viewport->WorkPos.x, viewport->WorkPos.y + top});
    // Clamped so that a pane wider than the work area, say 320 in 300, gives 0 and not -20.
    ImGui::SetNextWindowSize(
        {std::max(viewport->WorkSize.x - right, 0.0F), std::max(viewport->WorkSize.y - top, 0.0F)});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, kCentralAreaFill);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0F);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0F);
    // The window itself must not scroll: the page views scroll in their own child windows, and the
    // wheel should not move what surrounds them.
    ImGui::Begin(
        "##central-area", nullptr,
        kPanelFlags | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor();
    // Outline is tested first, so it wins when split view is also on.
    if (app.editor && document_view(app).view_mode == ViewMode::Outline) {
        if (outline_view(*app.editor, document_view(app).outline)) frame.request_repaint();
    } else if (app.editor && document_view(app).split_view) {
        const ImVec2 available = ImGui::GetContentRegionAvail();
        // Taken before the halves are drawn, since drawing them moves the cursor and the dividing
        // line needs the starting point.
        const ImVec2 origin = ImGui::GetCursorScreenPos();
        // For 806 points each half gets (806 - 6) / 2 = 400, the second starts at 406 and the line
        // runs at 403, mid-gap.
        const float half = std::max((available.x - kSplitGap) / 2, 0.0F);
        std::optional<std::string> message = page_view_area(context, app, 0, {half, available.y});
        ImGui::SameLine(0, kSplitGap);
        // This message hides the width parameter of the same name, which was last needed for the
        // window's size.
        std::optional<std::string> right = page_view_area(context, app, 1, {half, available.y});
        const float line_x = origin.x + half + kSplitGap / 2;
        ImGui::GetWindowDrawList()->AddLine({line_x, origin.y}, {line_x, origin.y + available.y}, kPanelStroke, 1.0F);
        if (!message) message = std::move(right);
        // Assigned only when there is a message, so an earlier status text otherwise stays.
        if (message) app.status_text = std::move(*message);
    } else if (app.editor) {
        if (std::optional<std::string> message = page_view_area(context, app, 0, ImGui::GetContentRegionAvail()))
            app.status_text = std::move(*message);
    } else {
        home_area(app, frame, getenv, store);
    }
    // Taken and cleared, so one hint causes one repaint. The cast drops fractions of a millisecond
    // and the added 1 keeps the wake-up from coming early: 0.0004 s gives 1 ms, 0.5 s gives 501
    // ms.
    if (const std::optional<double> hint = std::exchange(app.page_views.repaint_after, std::nullopt))
        frame.request_repaint_after(std::chrono::milliseconds(static_cast<long>(*hint * 1000) + 1));
    ImGui::End();
}

}  // namespace voru
