/*
 * Turns the notes of one kind into positioned galleys, a stack of lines per note measured from
 * that note's top-left. Each note's markup is parsed as a small document of its own, its own-mark
 * runs are swapped for the label, and its paragraphs are then resolved against the main document's
 * styles and broken into lines. Labels come either from the caller or from numbering the
 * document's references first.
 */
#include "voru/layout/body/notes_layout.hpp"

#include "docx/drawings/drawing_props.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/xml_elements.hpp"
#include "voru/layout/text/line_building.hpp"
#include "voru/layout/text/paragraph_lines.hpp"
#include "voru/layout/text/paragraph_runs.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

namespace {

// Lines narrower than this are not worth breaking into, px.
constexpr float kMinNoteLineWidth = 40.0F;

struct KindNames {
    std::string_view element;
    std::string_view own_mark;
};

KindNames names_of(docx::NoteKind kind) {
    if (kind == docx::NoteKind::Footnote) return {"w:footnote", "w:footnoteRef"};
    return {"w:endnote", "w:endnoteRef"};
}

// The view borrows the paragraph's style string, so the paragraph must outlive its use.
std::optional<std::string_view> style_of(const docx::Paragraph& paragraph) {
    if (!paragraph.style) return std::nullopt;
    return std::string_view(*paragraph.style);
}

// The paragraph with every run holding the note's own mark element replaced by the mark
// in superscript.
docx::Paragraph with_own_mark(const docx::Paragraph& source, std::string_view own_mark, const std::string& mark) {
    // Works on a copy because the parsed body is const and keeps the original runs.
    docx::Paragraph paragraph = source;
    for (docx::Run& run : paragraph.runs) {
        if (run.raw && docx::find_element_span(*run.raw, own_mark)) run = superscript_copy(run, mark);
    }
    return paragraph;
}

}  // namespace

NotesLayout layout_notes(LayoutSession& session, const docx::Document& document, float text_width,
                         docx::NoteKind kind) {
    std::vector<NoteLabel> labels;
    // Numbers the marks from the document, then hands them on sorted by id, as the other overload
    // requires.
    for (docx::NoteMark& mark : docx::note_marks(document, kind)) labels.push_back({mark.id, std::move(mark.text)});
    return layout_notes(session, document, text_width, kind, in_id_order(std::move(labels)));
}

NotesLayout layout_notes(LayoutSession& session, const docx::Document& document, float text_width, docx::NoteKind kind,
                         std::span<const NoteLabel> labels) {
    NotesLayout out;
    const std::vector<docx::Note> notes = docx::notes(document, kind);
    if (notes.empty()) return out;
    const KindNames names = names_of(kind);
    const float scale = px_per_point(session.view);
    // The finite check comes first because std::clamp would let a NaN through; an infinite width
    // also becomes 0 and ends at the minimum line width.
    const float width = std::isfinite(text_width) ? std::clamp(text_width, 0.0F, docx::max_distance_points) : 0.0F;

    for (const docx::Note& note : notes) {
        const NoteLabel* found = find_note_label(labels, note.id);
        // A note without a label is still laid out, with an empty mark.
        const std::string mark = found ? found->label : std::string();
        const auto body = docx::Body::parse(docx::fragment_document(docx::element_inner_text(note.xml, names.element)));
        // Skipped before an entry is added, so an unreadable note leaves no blank one behind.
        if (!body) continue;

        NoteLayout& layout = out.notes.emplace_back();
        layout.id = note.id;
        float running = 0;
        for (const docx::BlockPtr& block : body->blocks) {
            const docx::Paragraph* source = block ? block->paragraph() : nullptr;
            if (!source) continue;
            const docx::Paragraph paragraph = with_own_mark(*source, names.own_mark, mark);
            const docx::ParagraphProps props =
                docx::resolve_paragraph_props(document.styles, style_of(paragraph), paragraph.ppr);
            const ParagraphRuns runs = collect_paragraph_runs(session, document.styles, paragraph, props);
            const float left = std::max(props.indent_left, 0.0F) * scale;
            // With 400 px of width, an indent of 48 leaves 352, while an indent of 380 would leave
            // 20 and is raised to 40.
            const float line_width = std::max(width * scale - left, kMinNoteLineWidth);
            const ParagraphLines lines = layout_runs(session, runs.runs, runs.mark, props, line_width, {});
            for (const LineLayout& line : lines.lines) {
                // Exactly one galley per line: note_line_top uses the line number as an index into
                // this list.
                layout.galleys.push_back({line.x + left, line.y + running, line.galley()});
            }
            // Line positions restart at each paragraph, so this carries the offset: a 20 px
            // paragraph with 4 px after it puts the next one at 24.
            running += lines.height + props.space_after * scale;
        }
        layout.height = running;
    }
    return out;
}

}  // namespace voru
