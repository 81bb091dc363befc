// Types 200 characters into the middle of a generated 300-page document through the
// window's frame loop: windowless frames of the App's per-frame update, each character
// queued as the keyboard delivers it, the page view holding the keyboard and painting
// the pages around the caret. Prints the median CPU time of the frame that took a key
// (the key to its painted frame) with autocorrect on next to three baselines measured in
// the same run: the same typing with autocorrect off, the idle frames between the keys,
// and the same typing into a document a third of the size.

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "docx/body/block_text.hpp"
#include "docx/xml/utf8.hpp"
#include "platform/headless_gui.hpp"
#include "ui/interface_style.hpp"
#include "voru/layout/session/document_fonts.hpp"
#include "voru/shell/frame/frame_update.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kPages = 300;
constexpr int kKeys = 200;
constexpr int kWarmUpFrames = 10;
// Letters and spaces, with one misspelling that autocorrect turns into a word of the
// same length, so that every key adds one character either way.
constexpr std::string_view kTyped = "words typed into teh middle of a long document ";

struct Run {
    double key_ms = 0;  // median CPU time of a frame that took a key
    double word_end_ms = 0;  // the same for the keys that end a word (where autocorrect runs)
    double idle_ms = 0;  // median CPU time of a frame between two keys
    std::size_t characters_added = 0;  // in the paragraph typed into
    double pages_painted = 0;  // per key frame
    bool corrected = false;  // the misspelling was corrected wherever it was typed
};

// Types `kKeys` characters into the middle of the middle page's sixth paragraph, one
// frame per character with an idle frame after each.
Run type_into(std::size_t pages, bool autocorrect) {
    auto opened = voru::Editor::open(bench::paged_document(pages), std::nullopt, "Generated.docx");
    if (!opened) {
        std::fprintf(stderr, "error: %s\n", opened.error().c_str());
        std::exit(1);
    }
    platform::GuiContext context;
    ui::apply_ui_style(context);
    voru::install_fonts(context.text());
    voru::App app;
    app.editor = std::move(*opened);
    voru::Editor& editor = *app.editor;
    const std::size_t middle_page = pages / 2;
    const std::size_t block = middle_page * bench::kParagraphsPerPage + bench::kParagraphsPerPage / 2;
    voru::document_view(app).go_to_page = static_cast<unsigned>(middle_page + 1);
    const auto text = [&] { return docx::block_text(*editor.document().body.blocks[block]); };
    const auto characters = [&] { return docx::char_count(text()); };
    const std::size_t before = characters();

    const voru::FrameServices services{.getenv = [](const char*) -> std::optional<std::string> { return std::nullopt; },
                                       .store = nullptr};
    const platform::HeadlessFrameInput input{.screen_min = {0, 0}, .screen_max = {1100, 860}};
    const auto frame = [&] {
        platform::WindowFrame window;
        const double start = bench::thread_cpu_ms();
        platform::run_headless_frame(context, input, [&](platform::GuiContext& gui, const platform::FrameRegion&) {
            voru::update_frame(app, gui, window, services);
        });
        return bench::thread_cpu_ms() - start;
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    // After the jump to the page, which puts the caret at its start.
    const voru::Place caret{.cell = std::nullopt, .pos = {.block = block, .at = 40}};
    editor.select_exactly(voru::Selection{caret, caret});
    // After the first frames, which copy the options into the editor.
    voru::AutoCorrectSwitches switches{};
    switches.fill(autocorrect);
    editor.set_autocorrect(switches);

    Run run;
    std::vector<double> keys;
    std::vector<double> word_ends;
    std::vector<double> idle;
    std::size_t painted = 0;
    for (int i = 0; i < kKeys; ++i) {
        const char typed = kTyped[static_cast<std::size_t>(i) % kTyped.size()];
        context.io().AddInputCharacter(static_cast<unsigned>(typed));
        keys.push_back(frame());
        if (typed == ' ') word_ends.push_back(keys.back());
        painted += app.page_views.pages_painted;
        idle.push_back(frame());
    }
    run.key_ms = bench::median(keys);
    run.word_end_ms = bench::median(word_ends);
    run.idle_ms = bench::median(idle);
    run.characters_added = characters() - before;
    run.pages_painted = static_cast<double>(painted) / kKeys;
    run.corrected = text().find("teh ") == std::string::npos;
    return run;
}

}  // namespace

int main() {
    const Run whole = type_into(kPages, true);
    const Run plain = type_into(kPages, false);
    const Run third = type_into(kPages / 3, true);
    for (const Run* run : {&whole, &plain, &third}) {
        if (run->characters_added != static_cast<std::size_t>(kKeys) || run->pages_painted < 1) {
            std::fprintf(stderr, "error: %zu characters reached the document, %.2f pages painted per key\n",
                         run->characters_added, run->pages_painted);
            return 1;
        }
        if (run->corrected != (run != &plain)) {
            std::fprintf(stderr, "error: autocorrect %s the typed misspelling\n",
                         run->corrected ? "corrected" : "left");
            return 1;
        }
    }
    std::printf(
        "typing: %d characters into the middle of a %zu-page document, %zu reached it, %.2f pages painted "
        "per key\n",
        kKeys, kPages, whole.characters_added, whole.pages_painted);
    std::printf(
        "  key to painted frame (CPU, median), autocorrect on: %.3f ms (goal under 16 ms); off: %.3f ms; ratio "
        "%.2f\n",
        whole.key_ms, plain.key_ms, whole.key_ms / plain.key_ms);
    std::printf("  keys that end a word, autocorrect on: %.3f ms; off: %.3f ms; ratio %.2f\n", whole.word_end_ms,
                plain.word_end_ms, whole.word_end_ms / plain.word_end_ms);
    std::printf("  %zu pages %.3f ms; %zu pages %.3f ms; ratio %.2f (size-independent is 1.00)\n", kPages,
                whole.key_ms, kPages / 3, third.key_ms, whole.key_ms / third.key_ms);
    std::printf("  against an idle frame between keys (%.3f ms): ratio %.1f\n", whole.idle_ms,
                whole.key_ms / whole.idle_ms);
    return 0;
}
