// View commands: how the document is shown (view modes, pages across, zoom, marks and
// guides), the navigation and alt text panes, and the ribbon collapsed or shown. None
// changes the document or takes an undo step.

#include "voru/commands/records/command_groups.hpp"
#include "voru/commands/records/record_kinds.hpp"
#include "voru/editor/text/text_utilities.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace voru {

namespace {

// These bounds hold for the zoom buttons only. zoom_to stores whatever whole percentage it reads,
// so the zoom can lie outside them until a button is used: at 500%, either button gives 300%.
constexpr float kMinButtonZoom = 0.5F;
constexpr float kMaxButtonZoom = 3.0F;
constexpr CommandGate kLooks = CommandGate::Looks;

// Zoom in or out by a tenth, rounded to tenths and kept within the buttons' range.
float stepped_zoom(float zoom, bool in) {
    // Rounding brings an odd zoom back to whole tenths and stops float error from building up over
    // repeated presses. From 1.17, zooming in gives 1.27 and then 1.3; zooming out gives 1.07 and
    // then 1.1.
    const double stepped = static_cast<double>(zoom) + (in ? 0.1 : -0.1);
    const double tenths = std::round(stepped * 10) / 10;
    return std::clamp(static_cast<float>(tenths), kMinButtonZoom, kMaxButtonZoom);
}

// The setting is a template argument, so each switch is a plain function of its own that a record
// can hold.
template <bool ViewSettings::*Switch>
void switch_view(const CommandTarget& target, std::string_view) {
    target.view.*Switch = !(target.view.*Switch);
}

// The counterpart of switch_view: it reads the setting from the facts, so a record must name the
// same member in both.
template <bool ViewSettings::*Switch>
bool switched_on(const Editor&, const EditorFacts& facts, std::string_view) {
    return facts.view.*Switch;
}

// Leaves read_mode and fit_request as they are; a caller that needs them changed does it itself.
void show_as(ViewSettings& view, ViewMode mode, unsigned pages_across) {
    view.view_mode = mode;
    view.pages_across = pages_across;
}

// Leaves view_mode alone and sets no zoom: the fit is only left in fit_request.
void show_pages(ViewSettings& view, unsigned pages_across, FitRequest fit) {
    view.pages_across = pages_across;
    view.fit_request = fit;
}

void print_layout(const CommandTarget& target, std::string_view) {
    show_as(target.view, ViewMode::PrintLayout, 1);
    // shown_as<ViewMode::PrintLayout> answers no while read_mode is set, so print layout has to
    // clear it.
    target.view.read_mode = false;
}

// Read mode shows two pages; leaving it goes back to one page at the page's width.
void switch_read_mode(const CommandTarget& target, std::string_view) {
    ViewSettings& view = target.view;
    view.read_mode = !view.read_mode;
    // Tests the value just flipped. The earlier page count is not kept, so leaving read mode gives
    // one page even if more were across before it.
    if (view.read_mode)
        show_pages(view, 2, FitRequest::TwoPages);
    else
        show_pages(view, 1, FitRequest::PageWidth);
}

template <ViewMode Mode>
bool shown_as(const Editor&, const EditorFacts& facts, std::string_view) {
    // Read mode counts against print layout only; draft, web layout and outline are still reported
    // while it is on.
    return facts.view.view_mode == Mode && (Mode != ViewMode::PrintLayout || !facts.view.read_mode);
}

std::optional<float> zoom_of(std::string_view percent) {
    const std::string digits = trim_percent_suffix(percent);
    unsigned value = 0;
    // digits is a local string because from_chars works on raw pointers, which need the text to
    // outlive the call.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be one positive whole number: "12.5" stops at the point, "-50" has no
    // leading digit, and a number too large for unsigned reports an error. Zero is refused too, so
    // no caller gets a zoom of nothing.
    if (error != std::errc() || end != digits.data() + digits.size() || value == 0) return std::nullopt;
    return static_cast<float>(value) / 100.0F;
}

// A zoom in percent ("150%" or "150").
void zoom_to(const CommandTarget& target, std::string_view percent) {
    // Text that zoom_of refuses leaves the zoom as it was.
    if (const std::optional<float> zoom = zoom_of(percent)) target.view.zoom = *zoom;
}

bool zoomed_to(const Editor&, const EditorFacts& facts, std::string_view percent) {
    // An empty argument means 100 here, which lets view.zoom100 share this test with view.zoom.
    const std::optional<float> zoom = zoom_of(percent.empty() ? "100" : percent);
    // The zoom may come from a division or from rounded steps, so it is compared with a tolerance.
    // Whole percentages lie 0.01 apart, so 0.001 cannot match two of them.
    return zoom && std::abs(*zoom - facts.view.zoom) < 0.001F;
}

// The ribbon put away to its tab bar, or shown again.
void collapse_ribbon(const CommandTarget& target, std::string_view) {
    target.memory.collapsed = !target.memory.collapsed;
    // Cleared whichever way the ribbon is switched, so a newly collapsed ribbon does not start
    // with this flag left over from before.
    target.memory.shown_while_collapsed = false;
}

// Each row gives an id, the function to run, its gate and, where there is a state to report, a
// test for it. The two gridlines rows share one setting, so running either changes what both
// report. view.vertical runs print_layout but tests only the page count, so it also reports on in
// draft with one page across.
constexpr CommandRecord kRecords[] = {
    {"view.marks", switch_view<&ViewSettings::formatting_marks>, kLooks, switched_on<&ViewSettings::formatting_marks>},
    {"view.ruler", switch_view<&ViewSettings::ruler>, kLooks, switched_on<&ViewSettings::ruler>},
    {"view.darkMode", switch_view<&ViewSettings::dark_mode>, kLooks, switched_on<&ViewSettings::dark_mode>},
    {"view.split", switch_view<&ViewSettings::split_view>, kLooks, switched_on<&ViewSettings::split_view>},
    {"view.focus", switch_view<&ViewSettings::focus_mode>, kLooks, switched_on<&ViewSettings::focus_mode>},
    {"view.gridlines", switch_view<&ViewSettings::table_gridlines>, kLooks,
     switched_on<&ViewSettings::table_gridlines>},
    {"table.viewGridlines", switch_view<&ViewSettings::table_gridlines>, kLooks,
     switched_on<&ViewSettings::table_gridlines>},
    {"view.printLayout", print_layout, kLooks, shown_as<ViewMode::PrintLayout>},
    {"view.vertical", print_layout, kLooks,
     [](const Editor&, const EditorFacts& f, std::string_view) { return f.view.pages_across == 1; }},
    {"view.webLayout", [](const CommandTarget& t, std::string_view) { show_as(t.view, ViewMode::WebLayout, 1); },
     kLooks, shown_as<ViewMode::WebLayout>},
    {"view.draft", [](const CommandTarget& t, std::string_view) { show_as(t.view, ViewMode::Draft, 1); }, kLooks,
     shown_as<ViewMode::Draft>},
    {"view.outline", [](const CommandTarget& t, std::string_view) { t.view.view_mode = ViewMode::Outline; }, kLooks,
     shown_as<ViewMode::Outline>},
    {"view.onePage", [](const CommandTarget& t, std::string_view) { t.view.fit_request = FitRequest::WholePage; },
     kLooks},
    {"view.pageWidth", [](const CommandTarget& t, std::string_view) { t.view.fit_request = FitRequest::PageWidth; },
     kLooks},
    {"view.multiplePages",
     [](const CommandTarget& t, std::string_view) { show_pages(t.view, 2, FitRequest::TwoPages); }, kLooks,
     [](const Editor&, const EditorFacts& f, std::string_view) {
         // Read mode also puts two pages across, so without the second test this would report on
         // there as well.
         return f.view.pages_across == 2 && !f.view.read_mode;
     }},
    {"view.sideToSide",
     [](const CommandTarget& t, std::string_view) { show_pages(t.view, kSideToSidePages, FitRequest::WholePage); },
     kLooks,
     [](const Editor&, const EditorFacts& f, std::string_view) { return f.view.pages_across == kSideToSidePages; }},
    {"view.readMode", switch_read_mode, kLooks, switched_on<&ViewSettings::read_mode>},
    {"view.zoomIn", [](const CommandTarget& t, std::string_view) { t.view.zoom = stepped_zoom(t.view.zoom, true); },
     kLooks},
    {"view.zoomOut", [](const CommandTarget& t, std::string_view) { t.view.zoom = stepped_zoom(t.view.zoom, false); },
     kLooks},
    {"view.zoom", zoom_to, kLooks, zoomed_to},
    {"view.zoom100", [](const CommandTarget& t, std::string_view) { t.view.zoom = 1.0F; }, kLooks, zoomed_to},
    {"view.navigationPane", open_pane<PaneKind::Navigation>, kLooks},
    {"view.altTextPane", open_pane<PaneKind::AltTextAndCrop>, kLooks},
    {"view.collapseRibbon", collapse_ribbon, kLooks},
};

}  // namespace

std::span<const CommandRecord> view_commands() { return kRecords; }

}  // namespace voru
