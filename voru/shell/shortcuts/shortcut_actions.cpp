#include "voru/shell/shortcuts/shortcut_actions.hpp"

#include "docx/body/run.hpp"
#include "docx/format/paragraph_format.hpp"
#include "docx/format/run_format.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/core/selected_paragraphs.hpp"
#include "voru/editor/format/change_case.hpp"
#include "voru/editor/format/outline_commands.hpp"
#include "voru/editor/format/ruler_edits.hpp"
#include "voru/editor/objects/inserted_fields.hpp"
#include "voru/editor/references/field_commands.hpp"
#include "voru/tools/lists/list_commands.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace voru {

namespace {

constexpr std::int32_t kHalfInchTwips = 720;

void insert(App& app, std::string_view text) {
    const std::expected<void, std::string> inserted = app.editor->insert_text(text);
    if (!inserted && !inserted.error().empty()) app.status_text = inserted.error();
}

void toggle(App& app, docx::RunToggle flag) { app.editor->toggle_run_flag(flag); }

// The first selected paragraph's first line stays where it is on the page and the rest
// of it moves half an inch to the right; every selected paragraph takes these indents.
void hanging_indent(Editor& editor) {
    const std::optional<docx::ParagraphProps> props = editor.resolved_paragraph_properties();
    if (!props) return;
    const std::int32_t left = points_to_twips(props->indent_left);
    const std::int32_t right = points_to_twips(props->indent_right);
    const std::int32_t first_line_start = points_to_twips(props->indent_left + props->first_line);
    detail::edit_selected_paragraphs(editor, [&](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        docx::set_paragraph_indent(blocks, index, left + kHalfInchTwips, right,
                                   first_line_start - left - kHalfInchTwips, editor.document.styles);
    });
}

// The selected paragraphs lose their direct paragraph formatting (style, list and
// section break stay); their runs keep theirs.
void clear_paragraph_formatting(Editor& editor) {
    detail::edit_selected_paragraphs(editor, [](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        docx::clear_direct_formatting(blocks, index, 0, 0);
    });
}

using Action = void (*)(App&);

constexpr std::array<std::pair<std::string_view, Action>, 65> kActions{{
    {"bold", [](App& app) { toggle(app, docx::RunToggle::Bold); }},
    {"italic", [](App& app) { toggle(app, docx::RunToggle::Italic); }},
    {"underline", [](App& app) { app.editor->toggle_underline(); }},
    {"doubleUnderline", [](App& app) { toggle(app, docx::RunToggle::DoubleUnderline); }},
    {"subscript", [](App& app) { toggle(app, docx::RunToggle::Subscript); }},
    {"superscript", [](App& app) { toggle(app, docx::RunToggle::Superscript); }},
    {"allCaps", [](App& app) { app.editor->toggle_run_element("w:caps"); }},
    {"smallCaps", [](App& app) { app.editor->toggle_run_element("w:smallCaps"); }},
    {"hidden", [](App& app) { app.editor->toggle_run_element("w:vanish"); }},
    {"growFont", [](App& app) { app.editor->step_font_size(true); }},
    {"growFontAlt", [](App& app) { app.editor->step_font_size(true); }},
    {"shrinkFont", [](App& app) { app.editor->step_font_size(false); }},
    {"shrinkFontAlt", [](App& app) { app.editor->step_font_size(false); }},
    {"clearFormatting", [](App& app) { app.editor->clear_formatting(); }},
    {"changeCase", [](App& app) { cycle_change_case(*app.editor); }},
    {"fontDialog", [](App& app) { app.requests.push(PaneKind::Font); }},
    {"alignLeft", [](App& app) { app.editor->set_alignment(0); }},
    {"centre", [](App& app) { app.editor->set_alignment(1); }},
    {"alignRight", [](App& app) { app.editor->set_alignment(2); }},
    {"justify", [](App& app) { app.editor->set_alignment(3); }},
    {"hangingIndent", [](App& app) { hanging_indent(*app.editor); }},
    {"indent", [](App& app) { change_indent(*app.editor, 1); }},
    {"outdent", [](App& app) { change_indent(*app.editor, -1); }},
    {"bullets", [](App& app) { toggle_list(*app.editor, false); }},
    {"lineSingle", [](App& app) { app.editor->set_line_spacing_single(); }},
    {"lineOneHalf", [](App& app) { app.editor->set_line_spacing_one_and_half(); }},
    {"lineDouble", [](App& app) { app.editor->set_line_spacing_double(); }},
    {"spaceBefore", [](App& app) { app.editor->toggle_space_before(); }},
    {"clearParagraph", [](App& app) { clear_paragraph_formatting(*app.editor); }},
    {"moveUp", [](App& app) { move_paragraph(*app.editor, true); }},
    {"moveDown", [](App& app) { move_paragraph(*app.editor, false); }},
    {"promote", [](App& app) { promote_or_demote(*app.editor, true); }},
    {"demote", [](App& app) { promote_or_demote(*app.editor, false); }},
    {"normal", [](App& app) { app.editor->clear_paragraph_style(); }},
    {"heading1", [](App& app) { app.editor->apply_heading_style(1); }},
    {"heading2", [](App& app) { app.editor->apply_heading_style(2); }},
    {"heading3", [](App& app) { app.editor->apply_heading_style(3); }},
    {"pageBreak", [](App& app) { insert(app, std::string(1, docx::kPageBreak)); }},
    {"columnBreak", [](App& app) { insert(app, std::string(1, docx::kColumnBreak)); }},
    {"nonBreakingSpace", [](App& app) { insert(app, "\u00A0"); }},
    {"nonBreakingHyphen", [](App& app) { insert(app, "\u2011"); }},
    {"optionalHyphen", [](App& app) { insert(app, "\u00AD"); }},
    {"copyright", [](App& app) { insert(app, "\u00A9"); }},
    {"registered", [](App& app) { insert(app, "\u00AE"); }},
    {"trademark", [](App& app) { insert(app, "\u2122"); }},
    {"ellipsis", [](App& app) { insert(app, "\u2026"); }},
    {"date", [](App& app) { insert_field_shortcut(*app.editor, kDateField); }},
    {"time", [](App& app) { insert_field_shortcut(*app.editor, kTimeField); }},
    {"page", [](App& app) { insert_field_shortcut(*app.editor, kPageField); }},
    {"link", [](App& app) { app.requests.push(PaneKind::Link); }},
    {"comment", [](App& app) { app.requests.push(PaneKind::Comments); }},
    {"footnote", [](App& app) { app.requests.push(PaneKind::FootnotesAndEndnotes); }},
    {"endnote", [](App& app) { app.requests.push(PaneKind::FootnotesAndEndnotes); }},
    {"goTo", [](App& app) { app.requests.push(PaneKind::GoTo); }},
    {"tellMe", [](App& app) { app.requests.push(PaneKind::SearchCommands); }},
    {"trackChanges", [](App& app) { toggle_track_changes(*app.editor); }},
    {"updateFields", [](App& app) { app.requests.push(UpdateFields{}); }},
    {"unlinkFields", [](App& app) { unlink_fields(*app.editor); }},
    {"lockFields", [](App& app) { set_fields_locked(*app.editor, true); }},
    {"unlockFields", [](App& app) { set_fields_locked(*app.editor, false); }},
    {"marks", [](App& app) { app.editor->view.formatting_marks = !app.editor->view.formatting_marks; }},
    {"split", [](App& app) { app.editor->view.split_view = !app.editor->view.split_view; }},
    {"draft", [](App& app) { app.editor->view.view_mode = ViewMode::Draft; }},
    {"printLayout", [](App& app) { app.editor->view.view_mode = ViewMode::PrintLayout; }},
    {"readAloud", [](App& app) { app.editor->toggle_read_aloud(); }},
}};

}  // namespace

void run_shortcut_action(App& app, std::string_view id) {
    const auto* action = std::ranges::find(kActions, id, &std::pair<std::string_view, Action>::first);
    if (action != kActions.end()) action->second(app);
}

}  // namespace voru
