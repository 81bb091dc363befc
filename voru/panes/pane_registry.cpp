#include "voru/panes/pane_registry.hpp"

#include "voru/panes/borders/borders_panes.hpp"
#include "voru/panes/design/design_panes.hpp"
#include "voru/panes/format/format_panes.hpp"
#include "voru/panes/inspect/inspect_panes.hpp"
#include "voru/panes/links/link_pane.hpp"
#include "voru/panes/lists/list_panes.hpp"
#include "voru/panes/mailmerge/mailmerge_panes.hpp"
#include "voru/panes/objects/alt_text_pane.hpp"
#include "voru/panes/objects/form_object_panes.hpp"
#include "voru/panes/pages/page_panes.hpp"
#include "voru/panes/references/reference_panes.hpp"
#include "voru/panes/review/review_panes.hpp"
#include "voru/panes/search/search_panes.hpp"
#include "voru/panes/settings/settings_panes.hpp"
#include "voru/panes/styles/styles_panes.hpp"
#include "voru/panes/tables/table_panes.hpp"
#include "voru/panes/templates/template_panes.hpp"
#include "voru/panes/text/text_panes.hpp"

#include <array>
#include <cstddef>

namespace voru {

namespace {

// In the order of PaneKind.
constexpr std::array<PaneRecord, kPaneKindCount> kPanes{{
    {PaneKind::Find, "Find", find_pane},
    {PaneKind::Replace, "Replace", find_pane},
    {PaneKind::Symbol, "Symbol", symbol_pane},
    {PaneKind::WordCount, "Word count", word_count_pane},
    {PaneKind::ParagraphSettings, "Paragraph settings", paragraph_settings_pane},
    {PaneKind::PageSetup, "Page setup", page_setup_pane},
    {PaneKind::Navigation, "Navigation", navigation_pane},
    {PaneKind::HeaderAndFooter, "Header and footer", header_footer_pane},
    {PaneKind::Link, "Link", link_pane},
    {PaneKind::Bookmark, "Bookmark", bookmark_pane},
    {PaneKind::FootnotesAndEndnotes, "Footnotes and endnotes", notes_pane},
    {PaneKind::Comments, "Comments", comments_pane},
    {PaneKind::Changes, "Changes", changes_pane},
    {PaneKind::GoTo, "Go to", go_to_pane},
    {PaneKind::Styles, "Styles", styles_pane},
    {PaneKind::AltTextAndCrop, "Alt text and crop", alt_text_pane},
    {PaneKind::DefineList, "Define a list", define_list_pane},
    {PaneKind::Accessibility, "Accessibility", accessibility_pane},
    {PaneKind::Clipboard, "Clipboard", clipboard_pane},
    {PaneKind::RestrictEditing, "Restrict editing", restrict_editing_pane},
    {PaneKind::CrossReference, "Cross-reference", cross_reference_pane},
    {PaneKind::SearchCommands, "Search commands", command_search_pane},
    {PaneKind::Recover, "Recover", recover_pane},
    {PaneKind::ModifyStyle, "Modify style", modify_style_pane},
    {PaneKind::InsertCaption, "Insert caption", caption_pane},
    {PaneKind::MarkIndexEntry, "Mark index entry", index_entry_pane},
    {PaneKind::MarkCitation, "Mark citation", citation_pane},
    {PaneKind::CitationsAndSources, "Citations and sources", sources_pane},
    {PaneKind::SignatureLine, "Signature line", signature_line_pane},
    {PaneKind::TableProperties, "Table properties", table_properties_pane},
    {PaneKind::Sort, "Sort", sort_pane},
    {PaneKind::Formula, "Formula", formula_pane},
    {PaneKind::ConvertTableAndText, "Convert table and text", convert_table_text_pane},
    {PaneKind::MailMerge, "Mail merge", mail_merge_pane},
    {PaneKind::DocumentProperties, "Document properties", document_properties_pane},
    {PaneKind::PageBorders, "Page borders", page_borders_pane},
    {PaneKind::Watermark, "Watermark", watermark_pane},
    {PaneKind::BordersAndShading, "Borders and shading", borders_and_shading_pane},
    {PaneKind::DropCap, "Drop cap", drop_cap_pane},
    {PaneKind::CoverPage, "Cover page", cover_page_pane},
    {PaneKind::QuickParts, "Quick Parts", quick_parts_pane},
    {PaneKind::CheckBoxOptions, "Check box options", check_box_options_pane},
    {PaneKind::TextBox, "Text box", text_box_pane},
    {PaneKind::Templates, "Templates", templates_pane},
    {PaneKind::CustomiseList, "Customise list", customise_list_pane},
    {PaneKind::Envelopes, "Envelopes", envelopes_pane},
    {PaneKind::Labels, "Labels", labels_pane},
    {PaneKind::StyleInspector, "Style inspector", style_inspector_pane},
    {PaneKind::Info, "Info", info_pane},
    {PaneKind::Font, "Font", font_pane},
}};

constexpr bool in_kind_order() {
    for (std::size_t i = 0; i < kPanes.size(); ++i)
        if (static_cast<std::size_t>(kPanes[i].kind) != i || kPanes[i].title.empty()) return false;
    return true;
}
static_assert(in_kind_order(), "one row per pane kind, in the order of PaneKind, each with a title");

}  // namespace

const PaneRecord& pane_record(PaneKind kind) { return kPanes[static_cast<std::size_t>(kind)]; }

}  // namespace voru
