/*
 * Builds the footnote, endnote and body layouts of a document and keeps the latest result in the
 * session, returning it again while the key stays equal. Notes are laid out first, because
 * pagination takes them as input. The body is laid out without page tops; if something in it turns
 * out to depend on its page, that pass is paginated and the body laid out once more with the tops
 * found.
 */
#include "voru/layout/layout_driver.hpp"

#include "docx/notes/notes.hpp"
#include "docx/sections/sections.hpp"
#include "platform/text_system.hpp"
#include "voru/layout/page_setups.hpp"

#include <algorithm>

namespace voru {

namespace {

// How far a block may start above its frame and still count as on it, px.
constexpr float kFrameSlack = 0.01F;

LayoutKey key_of(const LayoutSession& session, std::uint64_t document_id, std::uint64_t revision) {
    LayoutKey key{document_id, revision, session.view, session.text.pixels_per_point()};
    // The pages shown side by side, and the web width outside web mode, are fixed here so that
    // changing them alone still matches the cached key.
    key.view.pages_across = 1;
    if (key.view.geometry_mode != PageGeometryMode::Web) key.view.web_width = 0;
    return key;
}

float notes_width(const docx::Document& document, const ViewFlags& view) {
    const SectionPageSetups sections = section_page_setups(document.body, view);
    if (sections.section_setups.empty()) return kDefaultNotesWidth;
    const docx::PageSetup& first = sections.section_setups.front();
    return std::max(first.width - first.margin_left - first.margin_right, docx::min_text_width_points);
}

}  // namespace

std::vector<std::optional<float>> page_tops_of(std::span<const BlockLayout> blocks, std::span<const PageFrame> frames) {
    std::vector<std::optional<float>> tops;
    tops.reserve(blocks.size());
    for (const BlockLayout& block : blocks) {
        // Searching from the back picks the last frame starting at or above the block: with frames
        // at 0 and 1000, a block at 999.995 gets 1000.
        const auto found = std::ranges::find_if(frames.rbegin(), frames.rend(), [&](const PageFrame& frame) {
            return frame.start_y <= block.content_top + kFrameSlack;
        });
        if (found != frames.rend()) {
            tops.emplace_back(found->start_y);
        } else if (!frames.empty()) {
            // A block above the first frame still gets that frame's top; only an empty frame list
            // leaves it without one.
            tops.emplace_back(frames.front().start_y);
        } else {
            tops.emplace_back();
        }
    }
    return tops;
}

LayoutResult layout_document(LayoutSession& session, const docx::Document& document, std::uint64_t document_id,
                             std::uint64_t revision) {
    // Set before key_of runs, so the key carries the factor chosen for this document.
    session.view.line_height_factor =
        compat_setting_on(document.package, "w:noLeading") ? kNoLeadingLineHeightFactor : kLineHeightFactor;
    const LayoutKey key = key_of(session, document_id, revision);
    if (!session.layout_cache) session.layout_cache = std::make_shared<LayoutCache>();
    LayoutCache& cache = *session.layout_cache;
    if (cache.result.layout && cache.key == key) return cache.result;

    LayoutResult result;
    const float width = notes_width(document, session.view);
    result.footnotes =
        std::make_shared<const NotesLayout>(layout_notes(session, document, width, docx::NoteKind::Footnote));
    result.endnotes =
        std::make_shared<const NotesLayout>(layout_notes(session, document, width, docx::NoteKind::Endnote));

    BodyLayoutResult body = layout_body(session, document, {});
    if (body.page_relative) {
        const std::vector<PageFrame> frames =
            paginate(body.layout->blocks, body.layout->section_setups, 0, 0, session.view,
                     PageNotes{result.footnotes.get(), result.endnotes.get()});
        const std::vector<std::optional<float>> tops = page_tops_of(body.layout->blocks, frames);
        body = layout_body(session, document, tops);
    }
    result.layout = body.layout;
    cache.key = key;
    cache.result = result;
    return result;
}

}  // namespace voru
