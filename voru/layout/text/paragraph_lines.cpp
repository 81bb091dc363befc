/*
 * Turns one body block into lines and keeps what is needed to make their galleys again.
 * layout_paragraph_lines sends element blocks to element_lines and paragraphs through
 * collect_paragraph_runs, after putting note labels in place of references on a private copy; both
 * paths end in layout_runs. ParagraphGalleys holds the inputs of such a layout and its remake runs
 * the same path in a fresh session, so those inputs must be the ones the lines were laid out with.
 * Label lists must be in id order, because lookups go through the binary search of
 * find_note_label.
 */
#include "voru/layout/text/paragraph_lines.hpp"

#include "docx/styles/style_resolution.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/layout/text/paragraph_runs.hpp"
#include "voru/layout/text/text_formats.hpp"

#include <algorithm>
#include <string_view>

namespace voru {

namespace {

// Left open after the name, so that it matches whatever attributes follow.
constexpr std::string_view kFootnoteReference = "<w:footnoteReference";
constexpr std::string_view kEndnoteReference = "<w:endnoteReference";
constexpr std::string_view kZeroWidthSpace = "\u200B";

// A true result also means that run.raw is set, which label_for and labels_shown rely on when they
// read it unchecked.
bool has_note_reference(const docx::Run& run) {
    return run.raw && (run.raw->contains(kFootnoteReference) || run.raw->contains(kEndnoteReference));
}

// The w:id of the first note reference in the XML.
std::optional<std::int64_t> note_reference_id(std::string_view xml, std::string_view tag) {
    const std::size_t at = xml.find(tag);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view start_tag = xml.substr(at);
    // Cut at the first '>' so that a w:id on a later element is not taken for the reference's own.
    start_tag = start_tag.substr(0, start_tag.find('>'));
    const auto id = docx::attribute_value(start_tag, "w:id");
    return id ? docx::read_int64(*id) : std::nullopt;
}

std::optional<std::string> label_for(const docx::Run& run, std::span<const NoteLabel> footnotes,
                                     std::span<const NoteLabel> endnotes) {
    // A run holding both kinds of reference counts as a footnote, here and in labels_shown, so the
    // labels kept for a remake match those shown.
    const bool footnote = run.raw->contains(kFootnoteReference);
    const auto id = note_reference_id(*run.raw, footnote ? kFootnoteReference : kEndnoteReference);
    if (!id) return std::nullopt;
    const NoteLabel* found = find_note_label(footnote ? footnotes : endnotes, *id);
    if (!found) return std::nullopt;
    std::string label = found->label;
    // Padding keeps the characters after the reference where they were.
    const std::size_t wanted = docx::char_count(run.text);
    // Counted in characters: for a text of three the label "12" gets one zero-width space, while a
    // label at least as long as the text is left as it is.
    for (std::size_t count = docx::char_count(label); count < wanted; ++count) label += kZeroWidthSpace;
    return label;
}

ParagraphLines element_lines(LayoutSession& session, const ParagraphContext& context, const docx::ElementBlock& element,
                             std::span<const FloatRect> floats) {
    std::optional<std::string_view> style;
    if (element.style) style = *element.style;
    std::vector<LayoutRun> runs;
    runs.reserve(element.runs.size());
    for (const docx::Run& run : element.runs) {
        LayoutRun& out = runs.emplace_back();
        out.text = run.text;
        out.props = docx::resolve_run_props(context.styles, style, run.rpr);
        out.format = run_text_format(session, out.props, context.props);
        if (run.wrapper) apply_revision(out.format, *run.wrapper, session.view.markup_mode);
    }
    LayoutRun mark;
    // The mark has no properties of its own here, only what the style gives.
    mark.props = docx::resolve_run_props(context.styles, style, "");
    mark.format = run_text_format(session, mark.props, context.props);
    return layout_runs(session, runs, mark, context.props, context.width, floats, context.shaped);
}

}  // namespace

docx::Run superscript_copy(const docx::Run& run, std::string text) {
    docx::Run copy;
    copy.text = std::move(text);
    copy.start_tag = run.start_tag;
    // Replaces the run's own properties, so the label takes the look of the paragraph style with
    // superscript added, not formatting set on the reference.
    copy.rpr = "<w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr>";
    copy.raw = run.raw;
    copy.wrapper = run.wrapper;
    return copy;
}

ParagraphLines layout_paragraph_lines(LayoutSession& session, const ParagraphContext& context,
                                      std::span<const FloatRect> floats) {
    if (const docx::ElementBlock* element = context.block.element()) {
        return element_lines(session, context, *element, floats);
    }
    const docx::Paragraph& source = *context.block.paragraph();
    std::optional<docx::Paragraph> labelled;
    if (std::ranges::any_of(source.runs, has_note_reference)) {
        // Only a paragraph with a reference is copied. The copy must live until layout_runs
        // returns, as the collected runs borrow their text from it.
        labelled = source;
        for (docx::Run& run : labelled->runs) {
            if (!has_note_reference(run)) continue;
            if (auto label = label_for(run, context.footnote_labels, context.endnote_labels)) {
                run = superscript_copy(run, *std::move(label));
            }
        }
    }
    const docx::Paragraph& paragraph = labelled ? *labelled : source;
    const ParagraphRuns runs = collect_paragraph_runs(session, context.styles, paragraph, context.props);
    return layout_runs(session, runs.runs, runs.mark, context.props, context.width, floats, context.shaped);
}

RareList<NoteLabel> labels_shown(const docx::Block& block, std::span<const NoteLabel> labels, bool footnotes) {
    const docx::Paragraph* paragraph = block.paragraph();
    if (!paragraph || labels.empty()) return {};
    std::vector<NoteLabel> shown;
    const std::string_view tag = footnotes ? kFootnoteReference : kEndnoteReference;
    for (const docx::Run& run : paragraph->runs) {
        if (!has_note_reference(run) || run.raw->contains(kFootnoteReference) != footnotes) continue;
        const auto id = note_reference_id(*run.raw, tag);
        if (!id) continue;
        if (const NoteLabel* found = find_note_label(labels, *id)) shown.push_back(*found);
    }
    // References to notes 7, 3 and 7 collect three labels, which become 3 and 7 here, ready for
    // the search in a remake.
    return in_id_order(std::move(shown));
}

std::shared_ptr<const ShapedLines> shaped_lines_of(const ParagraphLines& lines) {
    auto shaped = std::make_shared<ShapedLines>();
    shaped->starts.reserve(lines.lines.size());
    shaped->galleys.reserve(lines.lines.size());
    for (const LineLayout& line : lines.lines) {
        // Both lists are filled in step: entry i of each belongs to line i.
        shaped->starts.push_back(line.start);
        shaped->galleys.push_back(line.galley());
    }
    return shaped;
}

ParagraphGalleys::ParagraphGalleys(LineInputs inputs)
    : basis_(std::move(inputs.basis)),
      block_(std::move(inputs.block)),
      props_(std::move(inputs.props)),
      width_(inputs.width) {
    // The initialisers above move only the other members, so these three lists can still be tested
    // here.
    if (!inputs.footnote_labels.empty() || !inputs.endnote_labels.empty() || !inputs.exclusions.empty()) {
        sides_.emplace(Sides{std::move(inputs.footnote_labels), std::move(inputs.endnote_labels),
                             std::move(inputs.exclusions)});
    }
}

std::shared_ptr<const ShapedLines> ParagraphGalleys::remake() const {
    const LineBasis& basis = *basis_;
    LayoutSession session(basis.text, basis.families);
    session.view = basis.view;
    std::span<const NoteLabel> footnote_labels;
    std::span<const NoteLabel> endnote_labels;
    if (sides_) {
        footnote_labels = sides_->footnote_labels;
        endnote_labels = sides_->endnote_labels;
    }
    // The shaped flag keeps its default of true, since the galleys are what this call is for.
    const ParagraphContext context{*block_, footnote_labels, endnote_labels, basis.styles, *props_, width_};
    return shaped_lines_of(layout_paragraph_lines(session, context, exclusions()));
}

const ParagraphGalleys& remake_galleys_when_read(ParagraphLines& lines, LineInputs inputs) {
    return remake_galleys_with<ParagraphGalleys>(lines.lines, std::move(inputs));
}

bool same_paragraph_style(std::span<const docx::BlockPtr> blocks, std::size_t index, const docx::Paragraph& paragraph) {
    // A null block matches nothing, not even a paragraph without a style.
    if (index >= blocks.size() || !blocks[index]) return false;
    const docx::Block& block = *blocks[index];
    const std::optional<std::string> style =
        block.paragraph() ? std::optional<std::string>(block.paragraph()->style) : block.element()->style;
    return style == paragraph.style;
}

}  // namespace voru
