#include "voru/ribbon/executor/button_executor.hpp"

#include "docx/fields/field_formats.hpp"
#include "docx/notes/notes.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/format/outline_commands.hpp"
#include "voru/editor/format/paragraph_borders_commands.hpp"
#include "voru/editor/pages/note_commands.hpp"
#include "voru/editor/references/authorities_commands.hpp"
#include "voru/editor/references/field_commands.hpp"
#include "voru/editor/references/figure_tables_commands.hpp"
#include "voru/editor/references/hyperlink_commands.hpp"
#include "voru/editor/references/index_commands.hpp"
#include "voru/editor/references/toc_commands.hpp"
#include "voru/editor/review/change_review.hpp"
#include "voru/editor/review/comment_commands.hpp"
#include "voru/mailmerge/merge_preview.hpp"
#include "voru/ribbon/executor/editing_gate.hpp"
#include "voru/ribbon/executor/label_controls.hpp"
#include "voru/ribbon/executor/named_arms.hpp"
#include "voru/ribbon/executor/table_choices.hpp"
#include "voru/ribbon/executor/view_commands.hpp"
#include "voru/ribbon/galleries/control_dropdowns.hpp"
#include "voru/tools/lists/list_commands.hpp"
#include "voru/tools/tables/table_commands.hpp"
#include "voru/view/keyboard_input.hpp"

#include <algorithm>
#include <array>
#include <imgui.h>
#include <string>
#include <utility>

namespace voru {

namespace {

constexpr auto kPaneArms = std::to_array<std::pair<CommandId, PaneKind>>({
    {"file.recover", PaneKind::Recover},
    {"file.versions", PaneKind::Recover},
    {"file.inspect", PaneKind::Info},
    {"file.compatibility", PaneKind::Info},
    {"file.protect", PaneKind::RestrictEditing},
    {"file.accessibility", PaneKind::Accessibility},
    {"file.properties", PaneKind::DocumentProperties},
    {"edit.find", PaneKind::Find},
    {"edit.advancedFind", PaneKind::Find},
    {"edit.replace", PaneKind::Replace},
    {"edit.goto", PaneKind::GoTo},
    {"para.indents", PaneKind::ParagraphSettings},
    {"insert.symbol", PaneKind::Symbol},
    {"insert.link", PaneKind::Link},
    {"insert.bookmark", PaneKind::Bookmark},
    {"insert.crossReference", PaneKind::CrossReference},
    {"insert.signatureLine", PaneKind::SignatureLine},
    {"insert.header", PaneKind::HeaderAndFooter},
    {"insert.footer", PaneKind::HeaderAndFooter},
    {"insert.pageNumber", PaneKind::HeaderAndFooter},
    {"insert.coverPage", PaneKind::CoverPage},
    {"insert.textBox", PaneKind::TextBox},
    {"review.wordCount", PaneKind::WordCount},
    {"review.comments", PaneKind::Comments},
    {"review.newComment", PaneKind::Comments},
    {"review.changes", PaneKind::Changes},
    {"review.restrict", PaneKind::RestrictEditing},
    {"references.footnote", PaneKind::FootnotesAndEndnotes},
    {"references.endnote", PaneKind::FootnotesAndEndnotes},
    {"references.notes", PaneKind::FootnotesAndEndnotes},
    {"references.caption", PaneKind::InsertCaption},
    {"references.markEntry", PaneKind::MarkIndexEntry},
    {"references.markCitation", PaneKind::MarkCitation},
    {"references.citation", PaneKind::CitationsAndSources},
    {"references.sources", PaneKind::CitationsAndSources},
    {"styles.inspector", PaneKind::StyleInspector},
    {"view.navigationPane", PaneKind::Navigation},
    {"view.altTextPane", PaneKind::AltTextAndCrop},
    {"mailings.envelopes", PaneKind::Envelopes},
    {"mailings.labels", PaneKind::Labels},
    {"table.properties", PaneKind::TableProperties},
    {"table.cellMargins", PaneKind::TableProperties},
    {"table.sort", PaneKind::Sort},
    {"table.formula", PaneKind::Formula},
    {"table.toText", PaneKind::ConvertTableAndText},
    {"table.fromText", PaneKind::ConvertTableAndText},
    {"tools.templates", PaneKind::Templates},
    {"design.pageBorders", PaneKind::PageBorders},
});

constexpr auto kFileArms = std::to_array<std::pair<CommandId, FileAction>>({
    {"file.new", FileAction::NewDocument},
    {"file.open", FileAction::Open},
    {"file.saveAs", FileAction::SaveAs},
    {"file.options", FileAction::Options},
    {"file.print", FileAction::Print},
    {"file.saveTemplate", FileAction::SaveAsTemplate},
    {"file.exportPng", FileAction::ExportPng},
    {"file.share", FileAction::Share},
    {"insert.picture", FileAction::InsertPicture},
    {"insert.textFromFile", FileAction::TextFromFile},
    {"review.compare", FileAction::Compare},
});

// Mail merge commands whose arms the editor has no operation for yet: they are not
// sent to the Mail merge pane with the rest of their group.
constexpr auto kMailingsWithoutArm = std::to_array<CommandId>({"mailings.highlightFields"});

// The same event the page view gets from the keyboard's Ctrl+X, Ctrl+C or Ctrl+V.
void clipboard_event(Editor& editor, KeyboardEvent event) {
    if (std::optional<std::string> refusal = apply_keyboard_events(editor, {}, std::span(&event, 1)))
        editor.status_message = std::move(refusal);
}

void paste_clipboard(Editor& editor) {
    const char* text = ImGui::GetClipboardText();
    clipboard_event(editor, PasteRequest{text ? text : ""});
}

// An insert whose refusal the editor's message already covers, or that has none to give.
void insert_quietly(Editor& editor, std::string_view text) { (void)editor.insert_text(text); }

void format_painter(Editor& editor) {
    if (editor.format_painter)
        editor.format_painter.reset();
    else
        editor.pick_up_format();
}

using EditorAction = void (*)(const ButtonTarget&);

constexpr auto kEditorArms = std::to_array<std::pair<CommandId, EditorAction>>({
    {"edit.cut", [](const ButtonTarget& t) { clipboard_event(t.editor, CutRequest{}); }},
    {"edit.copy", [](const ButtonTarget& t) { clipboard_event(t.editor, CopyRequest{}); }},
    {"edit.pasteText", [](const ButtonTarget& t) { paste_clipboard(t.editor); }},
    {"edit.formatPainter", [](const ButtonTarget& t) { format_painter(t.editor); }},
    {"format.bold", [](const ButtonTarget& t) { t.editor.toggle_run_flag(docx::RunToggle::Bold); }},
    {"format.italic", [](const ButtonTarget& t) { t.editor.toggle_run_flag(docx::RunToggle::Italic); }},
    {"format.underline", [](const ButtonTarget& t) { t.editor.toggle_underline(); }},
    {"format.strikethrough", [](const ButtonTarget& t) { t.editor.toggle_run_flag(docx::RunToggle::Strike); }},
    {"format.superscript", [](const ButtonTarget& t) { t.editor.toggle_run_flag(docx::RunToggle::Superscript); }},
    {"format.subscript", [](const ButtonTarget& t) { t.editor.toggle_run_flag(docx::RunToggle::Subscript); }},
    {"format.growFont", [](const ButtonTarget& t) { t.editor.step_font_size(true); }},
    {"format.shrinkFont", [](const ButtonTarget& t) { t.editor.step_font_size(false); }},
    {"format.clear", [](const ButtonTarget& t) { t.editor.clear_formatting(); }},
    {"format.highlight", [](const ButtonTarget& t) { t.editor.apply_run_format({docx::RunFormatChange::Highlight{t.ribbon.last_highlight}}); }},
    {"format.color", [](const ButtonTarget& t) { t.editor.apply_run_format({docx::RunFormatChange::Colour{t.ribbon.last_font_colour}}); }},
    {"para.alignLeft", [](const ButtonTarget& t) { t.editor.set_alignment(0); }},
    {"para.alignCenter", [](const ButtonTarget& t) { t.editor.set_alignment(1); }},
    {"para.alignRight", [](const ButtonTarget& t) { t.editor.set_alignment(2); }},
    {"para.justify", [](const ButtonTarget& t) { t.editor.set_alignment(3); }},
    {"para.shading", [](const ButtonTarget& t) { apply_default_shading(t.editor); }},
    {"para.borders",
     [](const ButtonTarget& t) { apply_paragraph_border_preset(t.editor, "Bottom border", t.editor.border_line); }},
    {"insert.pageBreak", [](const ButtonTarget& t) { insert_quietly(t.editor, "\f"); }},
    {"insert.blankPage", [](const ButtonTarget& t) { insert_quietly(t.editor, "\f\f"); }},
    {"insert.dateTime",
     [](const ButtonTarget& t) {
         insert_quietly(t.editor, docx::format_date_picture("d MMMM yyyy", local_date_time()));
     }},
    {"text.nbsp", [](const ButtonTarget& t) { insert_quietly(t.editor, "\u00A0"); }},
    {"insert.removeLink", [](const ButtonTarget& t) { remove_hyperlink(t.editor); }},
    {"review.readAloud", [](const ButtonTarget& t) { t.editor.toggle_read_aloud(); }},
    {"review.previousComment", [](const ButtonTarget& t) { go_to_comment(t.editor, false); }},
    {"review.nextComment", [](const ButtonTarget& t) { go_to_comment(t.editor, true); }},
    {"review.previousChange", [](const ButtonTarget& t) { go_to_change(t.editor, false); }},
    {"review.nextChange", [](const ButtonTarget& t) { go_to_change(t.editor, true); }},
    {"review.accept", [](const ButtonTarget& t) { resolve_change_in_paragraph(t.editor, true); }},
    {"review.reject", [](const ButtonTarget& t) { resolve_change_in_paragraph(t.editor, false); }},
    {"review.trackChanges", [](const ButtonTarget& t) { toggle_track_changes(t.editor); }},
    {"references.nextFootnote", [](const ButtonTarget& t) { go_to_note(t.editor, docx::NoteKind::Footnote, true); }},
    {"references.toc", [](const ButtonTarget& t) { insert_toc(t.editor, t.layout); }},
    {"references.updateToc", [](const ButtonTarget& t) { update_toc(t.editor, t.layout); }},
    {"references.updateFigures", [](const ButtonTarget& t) { update_tables_of_figures(t.editor, t.layout); }},
    {"references.index", [](const ButtonTarget& t) { insert_index(t.editor, t.layout); }},
    {"references.updateIndex", [](const ButtonTarget& t) { update_index(t.editor, t.layout); }},
    {"references.tableOfAuthorities", [](const ButtonTarget& t) { insert_table_of_authorities(t.editor, t.layout); }},
    {"references.updateAuthorities",
     [](const ButtonTarget& t) { update_tables_of_authorities(t.editor, t.layout); }},
    {"references.updateFields", [](const ButtonTarget& t) { update_fields(t.editor, t.layout, false); }},
    {"fields.previous", [](const ButtonTarget& t) { go_to_field(t.editor, false); }},
    {"fields.next", [](const ButtonTarget& t) { go_to_field(t.editor, true); }},
    {"outline.promoteToHeading1", [](const ButtonTarget& t) { set_outline_level(t.editor, 0); }},
    {"outline.demoteToBody", [](const ButtonTarget& t) { set_outline_level(t.editor, 9); }},
    {"outline.promote", [](const ButtonTarget& t) { promote_or_demote(t.editor, true); }},
    {"outline.demote", [](const ButtonTarget& t) { promote_or_demote(t.editor, false); }},
    {"outline.moveUp", [](const ButtonTarget& t) { move_paragraph(t.editor, true); }},
    {"outline.moveDown", [](const ButtonTarget& t) { move_paragraph(t.editor, false); }},
    {"mailings.preview", [](const ButtonTarget& t) { toggle_merge_preview(t.editor); }},
    {"mailings.previous", [](const ButtonTarget& t) { preview_step(t.editor, false); }},
    {"mailings.next", [](const ButtonTarget& t) { preview_step(t.editor, true); }},
});

// Every arm of the command, by kind; false when it has none.
bool run_command(const ButtonTarget& target, CommandId command) {
    if (const PaneKind* pane = find_arm(kPaneArms, command)) {
        target.requests.push(*pane);
        return true;
    }
    if (const FileAction* action = find_arm(kFileArms, command)) {
        target.requests.push(*action);
        return true;
    }
    if (const EditorAction* action = find_arm(kEditorArms, command)) {
        (*action)(target);
        return true;
    }
    if (run_view_command(target.ribbon, target.editor, command)) return true;
    if (command.starts_with("mailings.") && std::ranges::find(kMailingsWithoutArm, command) == kMailingsWithoutArm.end()) {
        target.requests.push(PaneKind::MailMerge);
        return true;
    }
    return false;
}

}  // namespace

bool click_runs_command(const ControlClick& click) {
    if (click.arrow) return false;
    if (opens_gallery_dropdown(*click.control)) return false;
    switch (click.control->kind) {
        case ControlKind::Button:
        case ControlKind::Toggle:
        case ControlKind::SplitButton:
        case ControlKind::ColourPicker: return true;
        default: return false;
    }
}

bool run_button_command(const ButtonTarget& target, const RibbonControl& control) {
    if (const std::optional<std::string_view> refusal = button_refusal(target.editor, control.command)) {
        target.editor.status_message = std::string(*refusal);
        return false;
    }
    if (control.command.empty())
        if (const std::optional<bool> handled = run_label_control(target, control.label)) return *handled;
    // Deleting cells first asks which way the gap closes; the shell asks and runs it.
    if (control.command == "table.deleteCells") {
        target.requests.push(AskCellShift{});
        return true;
    }
    if (run_table_choice(target, control.command, control.label)) return true;
    if (execute_table_command(target.editor, control.command, control.label)) return true;
    if (execute_list_command(target.editor, control.command, control.label)) return true;
    return run_command(target, control.command);
}

}  // namespace voru
