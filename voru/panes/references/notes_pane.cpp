// The Footnotes and endnotes pane: a new note's text with buttons to insert it as a
// footnote or an endnote at the caret, then the document's notes with their marks.

#include "docx/xml/utf8.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/editor/pages/note_commands.hpp"
#include "voru/panes/multiline_field.hpp"
#include "voru/panes/pane_input.hpp"
#include "voru/panes/references/reference_panes.hpp"

#include <algorithm>
#include <imgui.h>

namespace voru {

namespace {

constexpr int kNoteTextRows = 2;

// Both buttons insert the trimmed text and empty the box whatever the outcome, so the
// second button is drawn disabled in the frame the first is clicked.
void note_insert_buttons(std::string& text, Editor& editor) {
    for (const auto& [label, kind] : {std::pair{"Insert footnote", docx::NoteKind::Footnote},
                                      std::pair{"Insert endnote", docx::NoteKind::Endnote}}) {
        ImGui::BeginDisabled(docx::trim_white_space(text).empty());
        const bool clicked = ui::secondary_button(label).clicked;
        ImGui::EndDisabled();
        if (kind == docx::NoteKind::Footnote) ImGui::SameLine();
        if (!clicked) continue;
        insert_note(editor, kind, docx::trim_white_space(text));
        text.clear();
    }
}

void note_row(const std::string& mark, const docx::Note& note, Editor& editor, docx::NoteKind kind) {
    ImGui::PushID(static_cast<int>(note.id));
    if (!mark.empty()) {
        ui::label(mark, {.colour = ImGui::GetColorU32(ImGuiCol_Text), .strong = true});
        ImGui::SameLine();
    }
    ImGui::TextWrapped("%s", note.text.c_str());
    if (ImGui::SmallButton("Delete")) delete_note(editor, kind, note.id);
    ImGui::PopID();
}

void note_list(Editor& editor, docx::NoteKind kind, const char* heading) {
    const std::vector<docx::Note> notes = docx::notes(editor.document(), kind);
    if (notes.empty()) return;
    ui::section_heading(heading);
    const std::vector<docx::NoteMark> marks = docx::note_marks(editor.document(), kind);
    ImGui::PushID(heading);
    for (const docx::Note& note : notes) {
        const auto mark = std::ranges::find(marks, note.id, &docx::NoteMark::id);
        note_row(mark == marks.end() ? std::string() : mark->text, note, editor, kind);
    }
    ImGui::PopID();
}

}  // namespace

void notes_pane(PaneContext& context, ReferencePanesState& state) {
    std::string& text = state.note_text;
    focus_field_when_opened(context);
    multiline_field("##note-text", "The note's text", text, kNoteTextRows);
    note_insert_buttons(text, context.editor);
    note_list(context.editor, docx::NoteKind::Footnote, "Footnotes");
    note_list(context.editor, docx::NoteKind::Endnote, "Endnotes");
}

}  // namespace voru
