// Runs 200 windowless frames of the App's per-frame update with a generated 100-page
// document open and nothing changing, and prints the median CPU time of a frame and the
// pages the page view painted in it. The baseline, measured in the same run, is the same
// frames without a document. Then the same document's frames with the ribbon collapsed,
// the baseline of what drawing the ribbon's strip adds. Last, documents of 100 and 300
// pages with a table on every page and the caret in one: the state of every control of
// every tab worked out as a frame does it, at both sizes, and the whole frame with the
// Table layout tab drawn next to the same frame with the ribbon collapsed. And the
// Review tab's frame over 20,000 paragraphs that each hold a tracked insertion, next to
// the same document with the insertions accepted: its labels count the changes.

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "platform/headless_gui.hpp"
#include "ui/interface_style.hpp"
#include "voru/layout/session/document_fonts.hpp"
#include "voru/ribbon/controls/control_state.hpp"
#include "voru/shell/frame/frame_update.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kPages = 100;
constexpr int kWarmUpFrames = 10;
constexpr int kFrames = 200;

struct Run {
    double median_ms = 0;
    double pages_painted = 0;  // per measured frame
    std::uint64_t layouts = 0;  // body layouts during the measured frames
};

// The median CPU time of one frame of the update, after a few frames to settle.
Run run_frames(std::optional<voru::Editor> editor, bool ribbon_collapsed = false, std::string_view tab = "Home") {
    platform::GuiContext context;
    ui::apply_ui_style(context);
    voru::install_fonts(context.text());
    voru::App app;
    app.editor = std::move(editor);
    app.ribbon.collapsed = ribbon_collapsed;
    app.ribbon.current_tab = tab;
    const voru::FrameServices services{.getenv = [](const char*) -> std::optional<std::string> { return std::nullopt; },
                                       .store = nullptr};
    const platform::HeadlessFrameInput input{.screen_min = {0, 0}, .screen_max = {1100, 860}};
    std::vector<double> times;
    std::size_t painted = 0;
    const auto layouts = [&] {
        return app.page_views.layout_session ? app.page_views.layout_session->body_layouts : 0;
    };
    std::uint64_t layouts_before = 0;
    for (int i = 0; i < kWarmUpFrames + kFrames; ++i) {
        if (i == kWarmUpFrames) layouts_before = layouts();
        platform::WindowFrame frame;
        const double start = bench::thread_cpu_ms();
        platform::run_headless_frame(context, input, [&](platform::GuiContext& gui, const platform::FrameRegion&) {
            voru::update_frame(app, gui, frame, services);
        });
        if (i < kWarmUpFrames) continue;
        times.push_back(bench::thread_cpu_ms() - start);
        painted += app.page_views.pages_painted;
    }
    return {bench::median(times), static_cast<double>(painted) / kFrames, layouts() - layouts_before};
}

// A document with a table on every page, the caret in the first cell of the middle page's table.
std::optional<voru::Editor> table_document(std::size_t pages) {
    auto editor = voru::Editor::open(bench::paged_document(pages, true), std::nullopt, "Tables.docx");
    if (!editor) {
        std::fprintf(stderr, "error: %s\n", editor.error().c_str());
        return std::nullopt;
    }
    std::size_t tables_seen = 0;
    for (std::size_t i = 0; i < editor->document().body.blocks.size(); ++i) {
        if (!voru::table_at(editor->document().body, i) || tables_seen++ < pages / 2) continue;
        const voru::Place cell{voru::CellRef{i, 0, 0}, {0, 0}};
        editor->select_exactly(voru::Selection{cell, cell});
        break;
    }
    return std::move(*editor);
}

// The median CPU time of working out the state of every control of every tab once, as
// the strip does each frame for the current tab's controls.
double every_control_state_ms(const voru::Editor& editor) {
    const voru::RibbonState ribbon;
    std::vector<double> times;
    std::size_t checked = 0;
    for (int i = 0; i < kWarmUpFrames + kFrames; ++i) {
        const double start = bench::thread_cpu_ms();
        const voru::EditorFacts facts = voru::read_editor_facts(editor, voru::ViewSettings{});
        for (const voru::RibbonTab& tab : voru::ribbon_tabs())
            for (const voru::RibbonGroup& group : tab.groups)
                for (const voru::RibbonControl& control : group.controls)
                    checked += voru::control_state(control, ribbon, editor, facts).checked;
        if (i >= kWarmUpFrames) times.push_back(bench::thread_cpu_ms() - start);
    }
    if (checked == 0) std::fprintf(stderr, "warning: no control showed as checked\n");
    return bench::median(times);
}

int ribbon_state() {
    constexpr std::size_t kSmall = 100;
    constexpr std::size_t kLarge = 300;
    std::optional<voru::Editor> small = table_document(kSmall);
    std::optional<voru::Editor> large = table_document(kLarge);
    std::optional<voru::Editor> large_collapsed = table_document(kLarge);
    if (!small || !large || !large_collapsed) return 1;
    const double small_ms = every_control_state_ms(*small);
    const double large_ms = every_control_state_ms(*large);
    std::printf(
        "frame: state of every control of the 16 tabs, caret in a table: %zu pages %.3f ms CPU (median); %zu pages "
        "%.3f ms; ratio %.2f\n",
        kSmall, small_ms, kLarge, large_ms, large_ms / small_ms);
    const Run table_tab = run_frames(std::move(*large), false, "Table layout");
    const Run collapsed = run_frames(std::move(*large_collapsed), true, "Table layout");
    std::printf(
        "frame: %zu pages, caret in a table: Table layout strip with its state %.3f ms CPU (median); ribbon "
        "collapsed %.3f ms; the strip adds %.3f ms; ratio %.2f\n",
        kLarge, table_tab.median_ms, collapsed.median_ms, table_tab.median_ms - collapsed.median_ms,
        table_tab.median_ms / collapsed.median_ms);
    return 0;
}

// `paragraphs` paragraphs, each with a phrase in the middle that is a tracked insertion,
// or plain text when not `tracked`.
std::optional<voru::Editor> review_document(std::size_t paragraphs, bool tracked) {
    std::string text(bench::document_head);
    for (std::size_t i = 0; i < paragraphs; ++i) {
        const std::string id = std::to_string(i + 1);
        const std::string phrase = R"(<w:r><w:t xml:space="preserve">with a phrase put in later </w:t></w:r>)";
        text.append(R"(<w:p><w:r><w:t xml:space="preserve">Paragraph )").append(id).append(" goes on ");
        text.append("</w:t></w:r>");
        if (tracked)
            text.append(R"(<w:ins w:id=")").append(id).append(R"(" w:author="Reviewer" w:date="2024-05-01T10:00:00Z">)");
        text.append(phrase);
        if (tracked) text.append("</w:ins>");
        text.append(R"(<w:r><w:t>and ends here.</w:t></w:r></w:p>)");
    }
    text += bench::document_tail;
    auto editor = voru::Editor::open(bench::package_of(text), std::nullopt, "Review.docx");
    if (!editor) {
        std::fprintf(stderr, "error: %s\n", editor.error().c_str());
        return std::nullopt;
    }
    return std::move(*editor);
}

int review_tab() {
    constexpr std::size_t kParagraphs = 20'000;
    std::optional<voru::Editor> tracked = review_document(kParagraphs, true);
    std::optional<voru::Editor> plain = review_document(kParagraphs, false);
    if (!tracked || !plain) return 1;
    const Run with_changes = run_frames(std::move(*tracked), false, "Review");
    const Run without = run_frames(std::move(*plain), false, "Review");
    std::printf(
        "frame: Review tab, %zu paragraphs with %zu tracked changes %.3f ms CPU (median); without changes %.3f ms; "
        "ratio %.2f\n",
        kParagraphs, kParagraphs, with_changes.median_ms, without.median_ms, with_changes.median_ms / without.median_ms);
    return 0;
}

}  // namespace

int main() {
    const auto open = [] { return voru::Editor::open(bench::paged_document(kPages), std::nullopt, "Generated.docx"); };
    auto editor = open();
    auto editor_without_ribbon = open();
    if (!editor || !editor_without_ribbon) {
        std::fprintf(stderr, "error: %s\n", (editor ? editor_without_ribbon : editor).error().c_str());
        return 1;
    }
    const Run with_document = run_frames(std::move(*editor));
    const Run without = run_frames(std::nullopt);
    const Run ribbon_collapsed = run_frames(std::move(*editor_without_ribbon), true);
    if (with_document.pages_painted < 1) {
        std::fprintf(stderr, "error: the page view painted no pages\n");
        return 1;
    }
    std::printf(
        "frame: %d frames, %zu-page document open %.3f ms CPU (median), %.2f pages painted per frame, %llu "
        "body layouts; no document %.3f ms; ratio %.2f\n",
        kFrames, kPages, with_document.median_ms, with_document.pages_painted,
        static_cast<unsigned long long>(with_document.layouts), without.median_ms,
        with_document.median_ms / without.median_ms);
    std::printf(
        "frame: Home ribbon strip drawn %.3f ms CPU (median); ribbon collapsed %.3f ms; the strip adds %.3f ms; "
        "ratio %.2f\n",
        with_document.median_ms, ribbon_collapsed.median_ms, with_document.median_ms - ribbon_collapsed.median_ms,
        with_document.median_ms / ribbon_collapsed.median_ms);
    if (const int failed = ribbon_state()) return failed;
    return review_tab();
}
