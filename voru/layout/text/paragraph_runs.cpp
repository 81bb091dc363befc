/*
 * Prepares a paragraph's runs for measuring. RunIterator skips runs without text, resolves the
 * properties of the next one, derives its format and hands it to show_as_viewed, which calls back
 * into apply_revision, collapse_format and drawing_object_size. collect_paragraph_runs drains the
 * iterator and adds the paragraph mark. The results borrow the paragraph's text, so it must
 * outlive them.
 */
#include "voru/layout/text/paragraph_runs.hpp"

#include "docx/drawings/drawing_props.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/units.hpp"
#include "voru/layout/text/run_display.hpp"
#include "voru/layout/text/text_formats.hpp"

#include <algorithm>
#include <string>

namespace voru {

namespace {

std::optional<std::string_view> style_of(const docx::Paragraph& paragraph) {
    if (!paragraph.style) return std::nullopt;
    return std::string_view(*paragraph.style);
}

}  // namespace

float extent_px(std::int64_t emu, const ViewFlags& view) {
    const float px = static_cast<float>(emu) * clamped_zoom(view) / docx::kEmuPerPixel;
    // The upper limit grows with the zoom too, so a clamped drawing scales like the rest. At zoom
    // 1, 952500 EMU gives 100 px.
    return std::clamp(px, 0.0F, docx::max_distance_points * px_per_point(view));
}

std::optional<ObjectSize> drawing_object_size(const docx::Run& run, const ViewFlags& view) {
    // The character test comes before the parse, so ordinary text is not searched for a drawing.
    if (!run.raw || !run.text.starts_with(docx::kObjectReplacement)) return std::nullopt;
    const auto drawing = docx::parse_drawing(*run.raw);
    if (!drawing) return std::nullopt;
    if (!drawing->is_inline) return ObjectSize{};
    return ObjectSize{extent_px(drawing->cx, view), extent_px(drawing->cy, view)};
}

void apply_revision(platform::TextFormat& format, const std::string& wrapper, MarkupMode mode) {
    // A wrapper that is not a deletion is treated as an insertion. Original collapses insertions
    // and leaves deletions plain; SimpleMarkup and NoMarkup do the reverse.
    const bool deletion = docx::is_deletion_wrapper(wrapper);
    switch (mode) {
        case MarkupMode::AllMarkup:
            format.colour = kRevisionColour;
            if (deletion) {
                format.strikethrough = {kRevisionStrokeWidth, kRevisionColour};
            } else {
                format.underline = {kRevisionStrokeWidth, kRevisionColour};
            }
            return;
        case MarkupMode::Original:
            if (!deletion) collapse_format(format);
            return;
        case MarkupMode::SimpleMarkup:
        case MarkupMode::NoMarkup:
            if (deletion) collapse_format(format);
            return;
    }
}

void collapse_format(platform::TextFormat& format) {
    format.size = kCollapsedSize;
    format.underline = {};
    format.strikethrough = {};
    // Letter spacing does not shrink with the size, so left alone it would still give the run
    // width.
    format.letter_spacing = 0;
    format.colour = platform::kTransparent;
    format.background = platform::kTransparent;
}

RunIterator::RunIterator(const LayoutSession& session, const docx::Styles& styles, const docx::Paragraph& paragraph,
                         const docx::ParagraphProps& props)
    : session_(session), styles_(styles), style_(style_of(paragraph)), props_(props), runs_(paragraph.runs) {}

std::optional<LayoutRun> RunIterator::next() {
    while (next_ < runs_.size() && runs_[next_].text.empty()) ++next_;
    if (next_ == runs_.size()) return std::nullopt;
    const docx::Run& run = runs_[next_++];
    LayoutRun out;
    out.text = run.text;
    out.props = docx::resolve_run_props(styles_, style_, run.rpr);
    out.format = run_text_format(session_, out.props, props_);
    // Has to come last, because it alters the format that the line before assigns whole.
    show_as_viewed(out, run, session_.view);
    return out;
}

ParagraphRuns collect_paragraph_runs(const LayoutSession& session, const docx::Styles& styles,
                                     const docx::Paragraph& paragraph, const docx::ParagraphProps& props) {
    ParagraphRuns out;
    RunIterator runs(session, styles, paragraph, props);
    while (auto run = runs.next()) out.runs.push_back(*std::move(run));
    // The mark follows the paragraph's first run, even one with empty text that the iterator
    // skips, so a paragraph whose text is gone keeps that run's line height.
    const std::string_view first_rpr = paragraph.runs.empty() ? std::string_view() : paragraph.runs.front().rpr.view();
    out.mark.props = docx::resolve_run_props(styles, style_of(paragraph), first_rpr);
    out.mark.format = run_text_format(session, out.mark.props, props);
    return out;
}

}  // namespace voru
