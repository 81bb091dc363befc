// The Templates pane: whether the document names a template, taking the styles of a
// template file, moving the document's own paragraph styles onto the template's, and
// putting the old styles back.

#include "docx/package/settings.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/editor/format/styles/template_styles.hpp"
#include "voru/panes/templates/template_panes.hpp"

#include <algorithm>
#include <imgui.h>
#include <span>

namespace voru {

namespace {

constexpr float kMatchComboWidth = 150;
constexpr float kMatchLabelSize = 12;

// Returns a view into `styles` or onto a literal, so the result must not outlive the styles. An
// empty id means no match is chosen, and an id that is not in the list reads the same way, as
// "Keep it".
std::string_view template_style_name(std::span<const StyleCandidate> styles, std::string_view id) {
    if (id.empty()) return "Keep it";
    const auto found = std::ranges::find(styles, id, &StyleCandidate::id);
    return found == styles.end() ? std::string_view("Keep it") : std::string_view(found->name);
}

// "Keep it", then every template style by name.
void style_match_choices(std::span<const StyleCandidate> styles, std::string& target) {
    if (ImGui::Selectable("Keep it", target.empty())) target.clear();
    for (std::size_t i = 0; i < styles.size(); ++i) {
        // The index keeps the ImGui ids of two styles with the same name apart.
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::Selectable(styles[i].name.c_str(), target == styles[i].id)) target = styles[i].id;
        ImGui::PopID();
    }
}

// Edits `target` in place but only notes a click on Move by writing the row's index to `move`. The
// caller is still looping over the matches, and erasing one here would shift the rows after it.
void style_match_row(std::span<const StyleCandidate> styles, std::string& target, std::size_t index,
                     std::optional<std::size_t>& move) {
    ImGui::PushID(static_cast<int>(index));
    ImGui::SetNextItemWidth(kMatchComboWidth);
    if (ImGui::BeginCombo("##style-match", std::string(template_style_name(styles, target)).c_str())) {
        style_match_choices(styles, target);
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    // Tested after the combo, so a choice made in this frame already enables or disables the
    // button.
    ImGui::BeginDisabled(target.empty());
    if (ImGui::Button("Move")) move = index;
    ImGui::EndDisabled();
    ImGui::PopID();
}

// Falls back to the bare id when the document has no style with that id, so the row still has a
// label.
std::string display_name(const docx::Styles& styles, const std::string& id) {
    const std::optional<std::size_t> style = styles.find(id);
    return style ? styles.styles[*style].name : id;
}

// Draws the rows first and changes the document only after the loop, by at most one of two ways:
// all chosen matches at once, or the single row whose Move was clicked. Moved matches leave the
// list; those on "Keep it" stay.
void match_styles_section(TemplateValues& values, Editor& editor) {
    ui::section_heading("Match styles");
    ui::hint_label(
        "These styles are this document's own. Choose the template style each one becomes. Numbering stays as it is.");
    std::optional<std::size_t> move;
    for (std::size_t i = 0; i < values.matches.size(); ++i) {
        const StyleMatch& match = values.matches[i];
        ui::label(display_name(editor.document().styles, match.used_id) + " (" +
                      std::to_string(paragraphs_of_style(editor.document().body, match.used_id)) + ")",
                  {.size = kMatchLabelSize});
        style_match_row(values.template_styles, values.matches[i].candidate_id, i, move);
    }
    // Counted after the rows, so it includes a choice made in this frame. With candidates "H2",
    // "Title" and "" the count is 2 and the button reads "Move all 2"; with only one chosen, no
    // such button is drawn and the row's own Move does the work.
    const auto set = static_cast<std::size_t>(
        std::ranges::count_if(values.matches, [](const StyleMatch& match) { return !match.candidate_id.empty(); }));
    if (set >= 2 && ImGui::Button(("Move all " + std::to_string(set)).c_str())) {
        for (const StyleMatch& match : values.matches)
            if (!match.candidate_id.empty()) editor.apply_paragraph_style(match.used_id, match.candidate_id);
        // Erased in a second pass, because the loop above still reads the matches. The return
        // matters too: an index held in `move` would no longer fit the shortened list.
        std::erase_if(values.matches, [](const StyleMatch& match) { return !match.candidate_id.empty(); });
        return;
    }
    if (!move || *move >= values.matches.size()) return;
    // A copy, since the erase on the next line would leave a reference pointing at another match
    // or past the end.
    const StyleMatch moved = values.matches[*move];
    values.matches.erase(values.matches.begin() + static_cast<std::ptrdiff_t>(*move));
    if (!moved.candidate_id.empty()) editor.apply_paragraph_style(moved.used_id, moved.candidate_id);
}

}  // namespace

// The import comes first and everything else depends on it: on failure only the message changes,
// so an earlier import's matches and kept styles survive. On success all the values are replaced
// together, and `styles_before` then leads back only to the state before this latest import.
void take_template_styles(TemplateValues& values, Editor& editor, const docx::Document& template_document,
                          const std::string& name) {
    std::optional<TemplateImport> imported = import_template_styles(editor, template_document);
    if (!imported) {
        values.message = kTemplateNotUsable;
        return;
    }
    // The pane compares this id with the open document's before it offers the matches or the old
    // styles.
    values.document_id = editor.document_id();
    values.template_styles = std::move(imported->template_styles);
    values.matches = std::move(imported->matches);
    values.styles_before = std::move(imported->styles_before);
    values.message = "The styles from " + name + " are now this document's.";
}

// The pane does not open a template itself. Its button pushes a request to the shell, and the
// results arrive in `state.templates` through take_template_styles, to be drawn in a later frame.
void templates_pane(PaneContext& context, TemplatePanesState& state) {
    Editor& editor = context.editor;
    TemplateValues& values = state.templates;
    const bool own_template = docx::setting_element(editor.document().package, "w:attachedTemplate").has_value();
    ImGui::TextUnformatted(own_template ? "Document template: A template of its own" : "Document template: Normal");
    if (ui::secondary_button("Update styles from a template").clicked) context.requests.push(FileAction::TemplateStyles);
    ui::hint_label("The template's styles replace this document's styles of the same name.");
    if (values.message) ui::hint_label(*values.message);
    // The matches and the styles kept aside belong to the document they were made for.
    if (values.document_id != editor.document_id()) return;
    if (!values.matches.empty()) match_styles_section(values, editor);
    if (values.styles_before && ui::secondary_button("Put the styles back").clicked) {
        restore_styles(editor, *values.styles_before);
        // Clearing the kept styles takes the button away, so one import can be put back once.
        values.styles_before.reset();
        values.message.reset();
    }
}

}  // namespace voru
