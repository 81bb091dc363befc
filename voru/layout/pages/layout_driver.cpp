#include "voru/layout/pages/layout_driver.hpp"

#include "docx/notes/notes.hpp"
#include "platform/text_system.hpp"
#include "voru/layout/body/line_memo.hpp"
#include "voru/layout/pages/header_footer_layout.hpp"
#include "voru/layout/pages/page_numbering.hpp"

#include <algorithm>
#include <atomic>

namespace voru {

namespace {

// How far a block may start above its frame and still count as on it, px.
constexpr float kFrameSlack = 0.01F;

LayoutKey key_of(const LayoutSession& session, std::uint64_t document_id, std::uint64_t revision) {
    LayoutKey key{document_id, revision, session.view, session.text.pixels_per_point()};
    key.view.pages_across = 1;
    if (key.view.geometry_mode != PageGeometryMode::Web) key.view.web_width = 0;
    return key;
}

// The first section's text width, as the view shows it.
float notes_width(const DocLayout& layout) {
    if (layout.section_setups.empty()) return kDefaultNotesWidth;
    const docx::PageSetup& first = layout.section_setups.front();
    return std::max(first.width - first.margin_left - first.margin_right, docx::min_text_width_points);
}

// The view with one page across: the cached pages do not depend on how many stand side by side.
ViewFlags one_across(ViewFlags view) {
    view.pages_across = 1;
    return view;
}

// Whether two keys differ at most in the revision.
bool same_but_revision(LayoutKey a, const LayoutKey& b) {
    a.revision = b.revision;
    return a == b;
}

LineMemo& line_memo_of(LayoutSession& session) {
    if (!session.line_memo) session.line_memo = std::make_shared<LineMemo>();
    return *session.line_memo;
}

// The kind's notes with the labels the body's references show, kept in the line memo
// while nothing they are made from changed.
std::shared_ptr<const NotesLayout> notes_of(LayoutSession& session, const docx::Document& document, float width,
                                            docx::NoteKind kind, std::span<const NoteLabel> labels) {
    return line_memo_of(session).notes(kind, width, labels,
                                       [&] { return layout_notes(session, document, width, kind, labels); });
}

// Unique across sessions, so that no two layouts made afresh share one.
std::uint64_t next_generation() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// The pages of `cut` and what cutting them again needs, kept in the cache.
void keep_cut(LayoutCache& cache, PageCut cut) {
    cache.result.pages = std::make_shared<const std::vector<PageFrame>>(std::move(cut.frames));
    cache.cut = std::move(cut.record);
    if (cut.whole) ++cache.paginations;
    cache.blocks_paginated += cut.blocks_placed;
}

}  // namespace

std::vector<std::optional<float>> page_tops_of(std::span<const BlockLayout> blocks, std::span<const PageFrame> frames) {
    std::vector<std::optional<float>> tops;
    tops.reserve(blocks.size());
    for (const BlockLayout& block : blocks) {
        const auto found = std::ranges::find_if(frames.rbegin(), frames.rend(), [&](const PageFrame& frame) {
            return frame.start_y <= block.content_top + kFrameSlack;
        });
        if (found != frames.rend()) {
            tops.emplace_back(found->start_y);
        } else if (!frames.empty()) {
            tops.emplace_back(frames.front().start_y);
        } else {
            tops.emplace_back();
        }
    }
    return tops;
}

LayoutResult layout_document(LayoutSession& session, const docx::Document& document, std::uint64_t document_id,
                             std::uint64_t revision) {
    PartReads& reads = line_memo_of(session).reads();
    reads.refresh(document.package);
    session.view.line_height_factor = reads.no_leading() ? kNoLeadingLineHeightFactor : kLineHeightFactor;
    const LayoutKey key = key_of(session, document_id, revision);
    if (!session.layout_cache) session.layout_cache = std::make_shared<LayoutCache>();
    LayoutCache& cache = *session.layout_cache;
    if (cache.result.layout && cache.key == key) return cache.result;
    if (cache.body && !cache.page_relative && !cache.page_fields && same_but_revision(cache.key, key)) {
        // Dropped first, so that the layout is changed in place when nothing else holds it.
        cache.result.layout.reset();
        const InPlaceEdit edit = relayout_in_place(session, document, cache.body);
        if (edit.done != InPlace::not_possible) {
            if (edit.done == InPlace::pages_moved) {
                const PageNotes notes{cache.result.footnotes.get(), cache.result.endnotes.get()};
                const DocLayout& body = *cache.body;
                keep_cut(cache, cut_pages_again(*cache.cut, *cache.result.pages, body.blocks, body.section_setups,
                                                one_across(session.view), notes, edit.replaced, edit.added));
            }
            // What is kept with the generation is read block by block.
            if (edit.added != 0) {
                const std::size_t inserted = edit.replaced.size();
                cache.result.splice = BlocksSplice{cache.result.generation, edit.replaced.front(),
                                                   static_cast<std::size_t>(static_cast<std::ptrdiff_t>(inserted) -
                                                                            edit.added),
                                                   inserted};
                cache.result.generation = next_generation();
            }
            cache.key = key;
            cache.result.layout = cache.body;
            return cache.result;
        }
    }

    // The body first: the notes show the marks its references were numbered with.
    // Headers and footers show on pages of the document's own geometry alone.
    std::vector<SectionChrome> chrome;
    if (session.view.geometry_mode == PageGeometryMode::Document) chrome = section_chrome(session, document);
    BodyLayoutResult body = layout_body(session, document, {}, chrome);
    LayoutResult result;
    const float width = notes_width(*body.layout);
    result.footnotes = notes_of(session, document, width, docx::NoteKind::Footnote, body.footnote_labels);
    result.endnotes = notes_of(session, document, width, docx::NoteKind::Endnote, body.endnote_labels);
    const ViewFlags view = one_across(session.view);
    const PageNotes notes{result.footnotes.get(), result.endnotes.get()};
    PageCut cut = cut_pages(body.layout->blocks, body.layout->section_setups, view, notes);
    const bool page_fields = !body.page_field_blocks.empty();
    if (body.page_relative || page_fields) {
        ++cache.paginations;
        const std::span<const BlockLayout> blocks = body.layout->blocks;
        std::vector<std::optional<float>> tops;
        if (body.page_relative) tops = page_tops_of(blocks, cut.frames);
        std::vector<std::optional<docx::PageFieldNumbers>> numbers;
        if (page_fields)
            numbers = page_field_numbers_of_blocks(blocks, cut.frames, number_pages(document, blocks, cut.frames),
                                                   body.page_field_blocks);
        body = layout_body(session, document, tops, chrome, numbers);
        cut = cut_pages(body.layout->blocks, body.layout->section_setups, view, notes);
    }
    result.layout = body.layout;
    result.generation = next_generation();
    cache.key = key;
    cache.result = result;
    keep_cut(cache, std::move(cut));
    cache.body = std::move(body.layout);
    cache.page_relative = body.page_relative;
    cache.page_fields = page_fields;
    return cache.result;
}

}  // namespace voru
