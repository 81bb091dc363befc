/*
 * Finds a command id in one of two tables and applies it to `editor.view`. The first table holds
 * plain on/off values that are flipped in place; the second holds actions that set several view
 * values together, open or close the Reading Room, or collapse the outline at the caret. Fit
 * choices only leave a request in the view, so no zoom is worked out for them here. An id found in
 * neither table changes nothing and is reported back as not handled.
 */
#include "voru/ribbon/executor/view_commands.hpp"

#include "voru/editor/format/outline_commands.hpp"
#include "voru/ribbon/executor/named_arms.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace voru {

namespace {

using Switch = bool& (*)(Editor&);

// An entry returns a reference to the value itself, so the caller can flip it without knowing
// which one it is. Both gridlines commands name the same value: pressing either changes what the
// other shows.
constexpr auto kSwitches = std::to_array<std::pair<CommandId, Switch>>({
    {"view.marks", [](Editor& e) -> bool& { return e.view.formatting_marks; }},
    {"view.ruler", [](Editor& e) -> bool& { return e.view.ruler; }},
    {"view.darkMode", [](Editor& e) -> bool& { return e.view.dark_mode; }},
    {"view.split", [](Editor& e) -> bool& { return e.view.split_view; }},
    {"view.focus", [](Editor& e) -> bool& { return e.view.focus_mode; }},
    {"view.gridlines", [](Editor& e) -> bool& { return e.view.table_gridlines; }},
    {"table.viewGridlines", [](Editor& e) -> bool& { return e.view.table_gridlines; }},
    {"outline.firstLineOnly", [](Editor& e) -> bool& { return e.view.outline.first_line_only; }},
    {"outline.showFormatting", [](Editor& e) -> bool& { return e.view.outline.show_formatting; }},
});

// Leaves the zoom and any fit request as they are.
void show_as(Editor& editor, ViewMode mode, unsigned pages_across) {
    editor.view.view_mode = mode;
    editor.view.pages_across = pages_across;
}

// Leaves the view mode as it is.
void show_pages(Editor& editor, unsigned pages_across, FitRequest fit) {
    editor.view.pages_across = pages_across;
    editor.view.fit_request = fit;
}

// Read mode is cleared directly, not through switch_read_mode, so no page-width fit is requested.
void print_layout(RibbonState&, Editor& editor) {
    show_as(editor, ViewMode::PrintLayout, 1);
    editor.view.read_mode = false;
}

// Read mode shows two pages; leaving it goes back to one page at the page's width.
void switch_read_mode(Editor& editor) {
    // Flipped first, so the test below sees the new state: from off it is now true and two pages
    // are asked for.
    editor.view.read_mode = !editor.view.read_mode;
    if (editor.view.read_mode)
        show_pages(editor, 2, FitRequest::TwoPages);
    else
        show_pages(editor, 1, FitRequest::PageWidth);
}

// Opens the Reading Room with its settings reset and shows its tab, or closes it
// leaving the tab to fall back by itself.
void switch_reading_room(RibbonState& ribbon, Editor& editor) {
    if (editor.view.reading_room) {
        editor.view.reading_room.reset();
        return;
    }
    // Builds fresh settings, so nothing chosen on an earlier visit carries over.
    editor.view.reading_room.emplace();
    ribbon.current_tab = "Reading Room";
}

using ViewAction = void (*)(RibbonState&, Editor&);

// The lambdas capture nothing, which lets them stand as plain function pointers in a constexpr
// table. Entering and closing the outline set only the mode, so the number of pages across
// survives the visit.
constexpr auto kViewActions = std::to_array<std::pair<CommandId, ViewAction>>({
    {"view.printLayout", print_layout},
    {"view.vertical", print_layout},
    {"view.webLayout", [](RibbonState&, Editor& e) { show_as(e, ViewMode::WebLayout, 1); }},
    {"view.draft", [](RibbonState&, Editor& e) { show_as(e, ViewMode::Draft, 1); }},
    {"view.outline", [](RibbonState&, Editor& e) { e.view.view_mode = ViewMode::Outline; }},
    {"outline.close", [](RibbonState&, Editor& e) { e.view.view_mode = ViewMode::PrintLayout; }},
    {"view.onePage", [](RibbonState&, Editor& e) { e.view.fit_request = FitRequest::WholePage; }},
    {"view.pageWidth", [](RibbonState&, Editor& e) { e.view.fit_request = FitRequest::PageWidth; }},
    {"view.multiplePages", [](RibbonState&, Editor& e) { show_pages(e, 2, FitRequest::TwoPages); }},
    {"view.sideToSide", [](RibbonState&, Editor& e) { show_pages(e, kSideToSidePages, FitRequest::WholePage); }},
    {"view.readMode", [](RibbonState&, Editor& e) { switch_read_mode(e); }},
    {"view.readingRoom", switch_reading_room},
    {"view.zoomIn", [](RibbonState&, Editor& e) { e.view.zoom = stepped_zoom(e.view.zoom, true); }},
    {"view.zoomOut", [](RibbonState&, Editor& e) { e.view.zoom = stepped_zoom(e.view.zoom, false); }},
    {"outline.collapse", [](RibbonState&, Editor& e) { collapse_at_caret(e, true); }},
    {"outline.expand", [](RibbonState&, Editor& e) { collapse_at_caret(e, false); }},
});

}  // namespace

float stepped_zoom(float zoom, bool in) {
    const double stepped = static_cast<double>(zoom) + (in ? 0.1 : -0.1);
    // Rounding keeps float error from building up over many steps and brings an odd zoom onto a
    // tenth: 1.26 stepped in is 1.36, so 1.4; stepped out it is 1.16, so 1.2. At 3.0 a step in
    // gives 3.1, held at 3.0.
    const double tenths = std::round(stepped * 10) / 10;
    return std::clamp(static_cast<float>(tenths), kMinButtonZoom, kMaxButtonZoom);
}

bool run_view_command(RibbonState& ribbon, Editor& editor, CommandId command) {
    if (const Switch* value = find_arm(kSwitches, command)) {
        bool& shown = (*value)(editor);
        shown = !shown;
        return true;
    }
    const ViewAction* action = find_arm(kViewActions, command);
    if (!action) return false;
    (*action)(ribbon, editor);
    return true;
}

}  // namespace voru
