// The Header and footer pane: the caret section's headers and footers as plain text,
// one line per paragraph; different first page, different odd and even pages, links to
// the previous section and the page-number presets.

#include "docx/xml/lexer.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/pages/section_commands.hpp"
#include "voru/editor/pages/section_layout_commands.hpp"
#include "voru/layout/pages/page_numbering.hpp"
#include "voru/panes/multiline_field.hpp"
#include "voru/panes/pages/page_panes.hpp"
#include "voru/ribbon/pane_menus/page_number_gallery.hpp"

#include <imgui.h>
#include <utility>
#include <vector>

namespace voru {

namespace {

using docx::HeaderFooterKind;

constexpr int kTextRows = 3;

// The numbers the page-number fields show on the caret's page of the print layout,
// worked out again only when the document or the caret's block changed.
const docx::PageFieldNumbers& caret_page_numbers(PaneContext& context, HeaderFooterValues& values) {
    const Editor& editor = context.editor;
    const std::size_t block = caret_top_block(editor);
    std::optional<CaretPageNumbers>& known = values.page_numbers;
    if (!known || known->document_id != editor.document_id() || known->revision != editor.revision() ||
        known->block != block) {
        known = CaretPageNumbers{editor.document_id(), editor.revision(), block,
                                 block_page_field_numbers(context.layout, editor.document(), editor.document_id(),
                                                          editor.revision(), block)};
    }
    return known->numbers;
}

// The text a section shows for header (or footer) `kind` on a page with `numbers`: its
// own part's or the one it inherits; empty without either.
std::string shown_text(const Editor& editor, std::span<const docx::SectionEntry> sections, std::size_t section,
                       bool footer, HeaderFooterKind kind, const docx::PageFieldNumbers& numbers) {
    const auto id = docx::shown_header_footer_ref(sections, section, footer, kind);
    return id ? header_footer_text(editor, *id, numbers) : std::string();
}

void page_choice(HeaderFooterKind& kind, bool first_differs, bool odd_even) {
    const auto choice = [&kind](const char* label, HeaderFooterKind option) {
        if (ImGui::Selectable(label, kind == option, 0, {ImGui::CalcTextSize(label).x, 0})) kind = option;
        ImGui::SameLine();
    };
    if (first_differs) choice("First page", HeaderFooterKind::First);
    if (odd_even) {
        choice("Odd pages", HeaderFooterKind::Default);
        choice("Even pages", HeaderFooterKind::Even);
    } else {
        choice("Other pages", HeaderFooterKind::Default);
    }
    ImGui::NewLine();
}

// Writes the text into the part the section shows for the kind: its own, or the one it
// shares with the earlier sections linked to it, so that every section showing that
// part shows the change. Only when no section up to it has one is a part made for it.
// False, with the status message saying why, when the text was refused.
bool write_shown_text(Editor& editor, std::span<const docx::SectionEntry> sections, std::size_t section, bool footer,
                      HeaderFooterKind kind, const std::string& text, const docx::PageFieldNumbers& numbers) {
    std::optional<std::string> shown = docx::shown_header_footer_ref(sections, section, footer, kind);
    if (!shown) {
        auto made = ensure_header_footer(editor, footer, kind);
        if (!made) {
            editor.set_status(made.error());
            return false;
        }
        shown = std::move(*made);
    }
    auto written = set_header_footer_text(editor, *shown, text, numbers);
    if (!written) editor.set_status(written.error());
    return written.has_value();
}

// Apply writes only the text that was edited: writing the other one would give the
// section a copy of it as plain text, losing the page numbers it shows. A refused text
// gets the keyboard back, so that the next keys go on editing it rather than into the
// body. "Remove header" and "Remove footer" stand only where the section has a
// reference of its own to remove.
void apply_row(Editor& editor, std::span<const docx::SectionEntry> sections, std::size_t section,
               std::string_view sect_pr, HeaderFooterValues& values, const docx::PageFieldNumbers& numbers) {
    const bool header_changed = values.header != values.loaded_header;
    const bool footer_changed = values.footer != values.loaded_footer;
    ImGui::BeginDisabled(!header_changed && !footer_changed);
    const bool apply = ui::primary_button("Apply").clicked;
    ImGui::EndDisabled();
    if (apply) {
        if (header_changed && !write_shown_text(editor, sections, section, false, values.kind, values.header, numbers))
            values.refused_footer = false;
        if (footer_changed && !write_shown_text(editor, sections, section, true, values.kind, values.footer, numbers))
            values.refused_footer = values.refused_footer.value_or(true);
    }
    for (const bool footer : {false, true}) {
        if (!docx::section_header_ref(sect_pr, footer, values.kind)) continue;
        ImGui::SameLine();
        if (ui::secondary_button(footer ? "Remove footer" : "Remove header").clicked)
            remove_header_footer_reference(editor, footer, values.kind);
    }
}

// Ticked: the section shows the previous one's part. Unticked: it gets a part of its own
// holding the text it showed.
void link_rows(Editor& editor, std::span<const docx::SectionEntry> sections, std::size_t section,
               std::string_view sect_pr, HeaderFooterKind kind) {
    for (const bool footer : {false, true}) {
        bool linked = !docx::section_header_ref(sect_pr, footer, kind);
        if (!ImGui::Checkbox(footer ? "Footer: link to previous" : "Header: link to previous", &linked)) continue;
        if (linked) {
            remove_header_footer_reference(editor, footer, kind);
            continue;
        }
        const auto earlier = docx::shown_header_footer_ref(sections, section - 1, footer, kind);
        const std::string text = earlier ? header_footer_text(editor, *earlier) : std::string();
        auto own = ensure_header_footer(editor, footer, kind);
        if (!own) {
            editor.set_status(own.error());
            continue;
        }
        if (!earlier) continue;
        if (auto written = set_header_footer_text(editor, *own, text); !written) editor.set_status(written.error());
    }
}

}  // namespace

void header_footer_pane(PaneContext& context, PagePanesState& state) {
    Editor& editor = context.editor;
    HeaderFooterValues& values = state.header_footer;
    const std::vector<docx::SectionEntry> sections = docx::section_entries(editor.document().body);
    const std::size_t section = docx::section_index_for_block(editor.document().body, caret_top_block(editor));
    const std::string sect_pr = section_properties_at_caret(editor);
    const bool first_differs = docx::child_on_off(sect_pr, "w:titlePg").value_or(false);
    const bool odd_even = docx::even_and_odd_headers(editor.document().package);

    const bool same_section = values.loaded_for && values.loaded_for->document_id == editor.document_id() &&
                              values.loaded_for->section == section;
    HeaderFooterKind kind = same_section ? values.kind : HeaderFooterKind::Default;
    if ((kind == HeaderFooterKind::First && !first_differs) || (kind == HeaderFooterKind::Even && !odd_even))
        kind = HeaderFooterKind::Default;
    const docx::PageFieldNumbers& numbers = caret_page_numbers(context, values);
    const std::string header = shown_text(editor, sections, section, false, kind, numbers);
    const std::string footer = shown_text(editor, sections, section, true, kind, numbers);
    const HeaderFooterSource source{editor.document_id(), section, kind};
    if (values.loaded_for != source || values.loaded_header != header || values.loaded_footer != footer) {
        values.loaded_for = source;
        values.kind = kind;
        values.header = values.loaded_header = header;
        values.footer = values.loaded_footer = footer;
    }

    bool first = first_differs;
    if (ImGui::Checkbox("Different first page", &first)) set_caret_section_title_page(editor, first);
    bool different_odd_even = odd_even;
    if (ImGui::Checkbox("Different odd and even pages", &different_odd_even))
        set_even_and_odd_pages(editor, different_odd_even);
    if (first_differs || odd_even) page_choice(values.kind, first_differs, odd_even);

    ImGui::Dummy({0, 8});
    const std::optional<bool> refused_footer = std::exchange(values.refused_footer, std::nullopt);
    ui::section_heading("Header");
    if (refused_footer == false) ImGui::SetKeyboardFocusHere();
    multiline_field("##header", "", values.header, kTextRows);
    ui::section_heading("Footer");
    if (refused_footer == true) ImGui::SetKeyboardFocusHere();
    multiline_field("##footer", "", values.footer, kTextRows);
    if (section > 0) link_rows(editor, sections, section, sect_pr, values.kind);
    apply_row(editor, sections, section, sect_pr, values, numbers);

    ImGui::Dummy({0, 10});
    ui::section_heading("Page number");
    page_number_format_row(values.bold_page_number, values.italic_page_number);
    page_number_gallery(editor, {.bold = values.bold_page_number, .italic = values.italic_page_number}, numbers);
}

}  // namespace voru
