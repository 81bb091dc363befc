// The Citations and sources pane: the document's sources, each cited at the caret or
// deleted, and the form that adds a source.

#include "docx/xml/utf8.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/commands/arguments/menu_labels.hpp"
#include "voru/editor/references/citations/source_commands.hpp"
#include "voru/panes/references/reference_panes.hpp"

#include <array>
#include <imgui.h>
#include <imgui_stdlib.h>
#include <utility>

namespace voru {

namespace {

using Kind = docx::SourceType::Kind;

// The order here is the order of the type list. A kind without an entry cannot be chosen there and
// is shown by its `other` text.
constexpr auto kSourceTypes = std::to_array<std::pair<const char*, Kind>>({
    {"Book", Kind::Book},
    {"Journal article", Kind::JournalArticle},
    {"Case", Kind::Case},
    {"Legislation", Kind::Statute},
    {"Report", Kind::Report},
    {"Website", Kind::InternetSite},
});

void hint_text_edit(const char* hint, std::string& text) {
    // The field's id is the same everywhere, so the hint tells the fields apart. Hints drawn in
    // the same frame must therefore differ; "Volume" appears under two types, but only one type is
    // drawn at a time.
    ImGui::PushID(hint);
    ImGui::SetNextItemWidth(-1);
    ImGui::InputTextWithHint("##field", hint, &text);
    ImGui::PopID();
}

void source_row(const docx::Source& source, const std::string& page, Editor& editor) {
    // Scoping by tag keeps each row's Cite and Delete buttons distinct, which relies on no two
    // sources having the same tag.
    ImGui::PushID(source.tag.c_str());
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted((source.title + " (" + source.year + ")").c_str());
    ImGui::SameLine();
    if (ImGui::Button("Cite")) cite_source(editor, source.tag, page);
    ImGui::SameLine();
    if (ImGui::Button("Delete")) delete_source(editor, source.tag);
    ImGui::PopID();
}

// The list entry of a type, or the type's own text for any other type.
std::string source_type_name(const docx::SourceType& type) {
    for (const auto& [name, kind] : kSourceTypes)
        if (kind == type.kind) return name;
    return type.other;
}

// The type list; a type given by other text matches no entry.
void source_type_choices(docx::SourceType& type) {
    ImGui::SetNextItemWidth(-1);
    if (!ImGui::BeginCombo("##source-type", source_type_name(type).c_str())) return;
    // Choosing the current type again changes nothing. Choosing another replaces the whole type,
    // so any `other` text is dropped with the old kind.
    for (const auto& [name, kind] : kSourceTypes)
        if (ImGui::Selectable(name, kind == type.kind) && kind != type.kind) type = {kind, {}};
    ImGui::EndCombo();
}

// The fields of the form that the chosen type shows; the others keep their values.
void source_type_fields(docx::Source& source) {
    // Types reuse the same members under different hints: a journal name typed for an article
    // reappears as the law report series after switching to Case, and `court` holds the
    // jurisdiction for legislation. Values in fields that are no longer shown still go to
    // add_source. Book, Report and kinds not in the list share the default fields.
    switch (source.source_type.kind) {
        case Kind::JournalArticle:
            hint_text_edit("Journal", source.journal_name);
            hint_text_edit("Volume", source.volume);
            hint_text_edit("Pages", source.pages);
            return;
        case Kind::Case:
            hint_text_edit("Law report series, or the court's identifier", source.journal_name);
            hint_text_edit("Volume", source.volume);
            hint_text_edit("First page", source.pages);
            hint_text_edit("Court", source.court);
            return;
        case Kind::Statute:
            hint_text_edit("Jurisdiction, such as Cth or NSW", source.court);
            return;
        case Kind::InternetSite:
            hint_text_edit("Address", source.url);
            return;
        default:
            hint_text_edit("Publisher", source.publisher);
            hint_text_edit("City", source.city);
            return;
    }
}

void add_source_form(docx::Source& source, Editor& editor) {
    ui::section_heading("Add a source");
    source_type_choices(source.source_type);
    hint_text_edit("Author: Last, First (several separated by ;)", source.authors);
    hint_text_edit("Title, or the case or Act's name", source.title);
    hint_text_edit("Year", source.year);
    source_type_fields(source);
    // The title is the one field the form insists on; a title of spaces alone keeps the button
    // disabled.
    ImGui::BeginDisabled(docx::trim_white_space(source.title).empty());
    const bool add = ui::primary_button("Add source").clicked;
    ImGui::EndDisabled();
    // The form is emptied, its type included, only when add_source reports success; otherwise what
    // was typed stays for another try.
    if (add && add_source(editor, source)) source = {};
}

}  // namespace

void sources_pane(PaneContext& context, ReferencePanesState& state) {
    Editor& editor = context.editor;
    ui::hint_label("Style: " + std::string(citation_style_label(docx::citation_style(editor.document().package))));
    ui::section_heading("Sources");
    // The list is the pane's own vector, read once a frame, so deleting a source from inside the
    // loop does not disturb the iteration. It is read before the form is drawn, so a source added
    // in this frame is listed from the next one.
    const std::vector<docx::Source> sources = docx::sources(editor.document().package);
    if (sources.empty()) {
        ui::hint_label("No sources yet. Add one below.");
    } else {
        ImGui::SetNextItemWidth(-1);
        // One page box serves all the rows: its text goes with whichever Cite is clicked and stays
        // there afterwards, until the user changes it.
        ImGui::InputTextWithHint("##citation-page", "Page, for the citation (optional)", &state.citation_page);
        for (const docx::Source& source : sources) source_row(source, state.citation_page, editor);
    }
    add_source_form(state.new_source, editor);
}

}  // namespace voru
