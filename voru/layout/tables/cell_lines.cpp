/*
 * Builds the lines of a table cell's paragraph, with note references replaced by their marks.
 * cell_labels_shown picks the few labels a paragraph needs, and cell_paragraph_lines resolves each
 * run's properties and hands the runs to layout_runs. When lines were laid out without galleys,
 * CellGalleys holds the same inputs and runs cell_paragraph_lines again, shaped, once the galleys
 * are read.
 */
#include "voru/layout/tables/cell_lines.hpp"

#include "docx/notes/notes.hpp"
#include "docx/styles/style_resolution.hpp"
#include "voru/layout/text/line_galleys.hpp"
#include "voru/layout/text/run_display.hpp"
#include "voru/layout/text/text_formats.hpp"

#include <algorithm>
#include <utility>

namespace voru {

namespace {

// The label a run's note reference shows, and whether it is a footnote's.
struct CellNoteLabel {
    const NoteLabel* label = nullptr;  // none: the run shows its own text
    bool footnote = false;
};

// A run that references notes shows the mark of its first reference of the first kind
// whose labels have it.
CellNoteLabel cell_note_label(const docx::Run& run, std::span<const NoteLabel> footnotes,
                              std::span<const NoteLabel> endnotes) {
    // A plain text search spares runs without any reference the work of note_refs.
    if (!run.raw || !run.raw->contains("Reference")) return {};
    // Footnotes are tried first; if the first footnote reference has no label, the endnotes still
    // get their turn.
    for (const docx::NoteKind kind : {docx::NoteKind::Footnote, docx::NoteKind::Endnote}) {
        const std::vector<docx::NoteRef> refs = docx::note_refs(*run.raw, kind);
        if (refs.empty()) continue;
        const bool footnote = kind == docx::NoteKind::Footnote;
        if (const NoteLabel* found = find_note_label(footnote ? footnotes : endnotes, refs.front().id))
            return {found, footnote};
    }
    return {};
}

// A cell paragraph's line galleys and the inputs they are made again from, in one
// allocation.
class CellGalleys final : public LineGalleys {
public:
    CellGalleys(std::shared_ptr<const CellLineBasis> cell, CellLineInputs inputs)
        : cell_(std::move(cell)), inputs_(std::move(inputs)) {}

private:
    // Works in a session of its own with the view stored in the basis, so the result does not
    // depend on the flags of whoever reads the lines.
    std::shared_ptr<const ShapedLines> remake() const override {
        const LineBasis& basis = *cell_->basis;
        LayoutSession session(basis.text, basis.families);
        session.view = basis.view;
        return shaped_lines_of(cell_paragraph_lines(session, basis.styles, cell_->rpr_fragments, inputs_, true));
    }

    std::shared_ptr<const CellLineBasis> cell_;
    CellLineInputs inputs_;
};

}  // namespace

CellParagraphRuns cell_paragraph_runs(const docx::Block& block) {
    // The result only views the block's runs and strings, so the block must outlive it.
    if (const docx::ElementBlock* element = block.element()) return {element->runs, element->ppr, element->style};
    const docx::Paragraph& paragraph = *block.paragraph();
    return {paragraph.runs, paragraph.ppr, paragraph.style};
}

RareOptional<CellNoteLabels> cell_labels_shown(const docx::Block& block, std::span<const NoteLabel> footnotes,
                                               std::span<const NoteLabel> endnotes) {
    if (footnotes.empty() && endnotes.empty()) return {};
    std::vector<NoteLabel> shown_footnotes;
    std::vector<NoteLabel> shown_endnotes;
    for (const docx::Run& run : cell_paragraph_runs(block).runs) {
        const CellNoteLabel found = cell_note_label(run, footnotes, endnotes);
        if (found.label) (found.footnote ? shown_footnotes : shown_endnotes).push_back(*found.label);
    }
    if (shown_footnotes.empty() && shown_endnotes.empty()) return {};
    // The labels were gathered in run order, so they are sorted by id before they are kept.
    return CellNoteLabels{in_id_order(std::move(shown_footnotes)), in_id_order(std::move(shown_endnotes))};
}

ParagraphLines cell_paragraph_lines(LayoutSession& session, const docx::Styles& styles,
                                    std::span<const std::string> rpr_fragments, const CellLineInputs& inputs,
                                    bool shaped) {
    const CellParagraphRuns runs = cell_paragraph_runs(*inputs.block);
    const docx::ParagraphProps& props = *inputs.props;
    std::vector<LayoutRun> laid;
    laid.reserve(runs.runs.size());
    std::optional<LayoutRun> mark;
    // The runs showing note marks, kept while the laid-out runs view their text.
    std::vector<docx::Run> labelled;
    // This reserve is required, not just faster: laid-out runs view the text of these copies, and
    // a reallocation would move them. There is at most one copy per run, so the room suffices.
    labelled.reserve(runs.runs.size());
    for (const docx::Run& source : runs.runs) {
        const CellNoteLabel note = inputs.labels ? cell_note_label(source, inputs.labels->footnotes, inputs.labels->endnotes)
                                                 : CellNoteLabel{};
        if (note.label) labelled.push_back(superscript_copy(source, note.label->label));
        const docx::Run& run = note.label ? labelled.back() : source;
        // Tested after the label is put in, so a reference run with no text of its own still shows
        // its mark.
        if (run.text.empty()) continue;
        LayoutRun& out = laid.emplace_back();
        out.text = run.text;
        out.props = docx::resolve_run_props_layered(styles, rpr_fragments, runs.style, run.rpr);
        out.format = run_text_format(session, out.props, props);
        // The mark takes the first run's properties, without the run's tracked change.
        if (&source == &runs.runs.front()) mark = out;
        // Comes after the copy into mark, so that changes made for the view stay out of it.
        show_as_viewed(out, run, session.view);
    }
    // Reached when there are no runs or the first one is empty. With an empty first run followed
    // by "A", the mark still takes the first run's properties, not those of "A".
    if (!mark) {
        const std::string_view first_rpr = runs.runs.empty() ? std::string_view() : runs.runs.front().rpr.view();
        mark.emplace();
        mark->props = docx::resolve_run_props_layered(styles, rpr_fragments, runs.style, first_rpr);
        mark->format = run_text_format(session, mark->props, props);
    }
    // A mark copied from the first run also carries its text, which must not be laid out twice.
    mark->text = {};
    return layout_runs(session, laid, *mark, props, inputs.width, {}, shaped);
}

void remake_cell_galleys_when_read(ParagraphLines& lines, std::shared_ptr<const CellLineBasis> cell,
                                   CellLineInputs inputs) {
    // One shared object serves all the lines, and it owns the cell basis and inputs they need
    // later.
    const auto galleys = std::make_shared<const CellGalleys>(std::move(cell), std::move(inputs));
    remake_galleys_from(lines.lines, galleys);
}

}  // namespace voru
