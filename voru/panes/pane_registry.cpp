/*
 * Maps each PaneKind to the heading and the function that draws it, through a constant table
 * indexed by the kind's own number. A caller asks pane_record for a row and calls its body with a
 * PaneContext; where the row is wrapped in with_state, the wrapper first fetches the kept state
 * from context.states and passes both on. Rows that name the same state type work on the same
 * object, so the table also decides which panes share their fields. The order of the rows is
 * checked while compiling, which is what lets the lookup be a plain index.
 */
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

// A body drawn with the state its row names, the one value of that type the panes keep.
template <class State, void (*Body)(PaneContext&, State&)>
void with_state(PaneContext& context) {
    // Body is a template argument, so each pairing of state and body becomes a plain function
    // taking only a PaneContext, the one signature PaneRecord::body can hold. The state is made on
    // the first draw and needs a default constructor. Find and Replace name the same pair and so
    // get the very same function: a difference between them has to come from the context, not from
    // the row.
    Body(context, context.states.of<State>());
}

// In the order of PaneKind: a pane's kind, its heading, and its body with the state it
// keeps between frames (none for a pane that keeps nothing).
constexpr std::array<PaneRecord, kPaneKindCount> kPanes{{
    {PaneKind::Find, "Find", with_state<SearchPanesState, find_pane>},
    {PaneKind::Replace, "Replace", with_state<SearchPanesState, find_pane>},
    {PaneKind::Symbol, "Symbol", symbol_pane},
    {PaneKind::WordCount, "Word count", word_count_pane},
    {PaneKind::ParagraphSettings, "Paragraph settings", with_state<ParagraphPaneValues, paragraph_settings_pane>},
    {PaneKind::PageSetup, "Page setup", with_state<PagePanesState, page_setup_pane>},
    {PaneKind::Navigation, "Navigation", navigation_pane},
    {PaneKind::HeaderAndFooter, "Header and footer", with_state<PagePanesState, header_footer_pane>},
    {PaneKind::Link, "Link", with_state<LinkPaneState, link_pane>},
    {PaneKind::Bookmark, "Bookmark", with_state<ReferencePanesState, bookmark_pane>},
    {PaneKind::FootnotesAndEndnotes, "Footnotes and endnotes", with_state<ReferencePanesState, notes_pane>},
    {PaneKind::Comments, "Comments", with_state<ReviewPanesState, comments_pane>},
    {PaneKind::Changes, "Changes", changes_pane},
    {PaneKind::GoTo, "Go to", with_state<SearchPanesState, go_to_pane>},
    {PaneKind::Styles, "Styles", with_state<StylesPanesState, styles_pane>},
    {PaneKind::AltTextAndCrop, "Alt text and crop", with_state<AltTextValues, alt_text_pane>},
    {PaneKind::DefineList, "Define a list", with_state<ListPanesState, define_list_pane>},
    {PaneKind::Accessibility, "Accessibility", accessibility_pane},
    {PaneKind::Clipboard, "Clipboard", clipboard_pane},
    {PaneKind::RestrictEditing, "Restrict editing", with_state<SettingsPanesState, restrict_editing_pane>},
    {PaneKind::CrossReference, "Cross-reference", with_state<ReferencePanesState, cross_reference_pane>},
    {PaneKind::SearchCommands, "Search commands", with_state<SettingsPanesState, command_search_pane>},
    {PaneKind::Recover, "Recover", with_state<SettingsPanesState, recover_pane>},
    {PaneKind::ModifyStyle, "Modify style", with_state<StylesPanesState, modify_style_pane>},
    {PaneKind::InsertCaption, "Insert caption", with_state<ReferencePanesState, caption_pane>},
    {PaneKind::MarkIndexEntry, "Mark index entry", with_state<ReferencePanesState, index_entry_pane>},
    {PaneKind::MarkCitation, "Mark citation", with_state<ReferencePanesState, citation_pane>},
    {PaneKind::CitationsAndSources, "Citations and sources", with_state<ReferencePanesState, sources_pane>},
    {PaneKind::SignatureLine, "Signature line", with_state<FormObjectValues, signature_line_pane>},
    {PaneKind::TableProperties, "Table properties", with_state<TablePanesState, table_properties_pane>},
    {PaneKind::Sort, "Sort", with_state<TablePanesState, sort_pane>},
    {PaneKind::Formula, "Formula", with_state<TablePanesState, formula_pane>},
    {PaneKind::ConvertTableAndText, "Convert table and text", with_state<TablePanesState, convert_table_text_pane>},
    {PaneKind::MailMerge, "Mail merge", with_state<MergePaneState, mail_merge_pane>},
    {PaneKind::DocumentProperties, "Document properties", with_state<SettingsPanesState, document_properties_pane>},
    {PaneKind::PageBorders, "Page borders", with_state<PagePanesState, page_borders_pane>},
    {PaneKind::Watermark, "Watermark", with_state<DesignPanesState, watermark_pane>},
    {PaneKind::BordersAndShading, "Borders and shading", with_state<ParagraphBordersValues, borders_and_shading_pane>},
    {PaneKind::DropCap, "Drop cap", with_state<DesignPanesState, drop_cap_pane>},
    {PaneKind::CoverPage, "Cover page", cover_page_pane},
    {PaneKind::QuickParts, "Quick Parts", with_state<TemplatePanesState, quick_parts_pane>},
    {PaneKind::CheckBoxOptions, "Check box options", with_state<FormObjectValues, check_box_options_pane>},
    {PaneKind::TextBox, "Text box", with_state<FormObjectValues, text_box_pane>},
    {PaneKind::Templates, "Templates", with_state<TemplatePanesState, templates_pane>},
    {PaneKind::CustomiseList, "Customise list", with_state<ListPanesState, customise_list_pane>},
    {PaneKind::Envelopes, "Envelopes", with_state<MergePaneState, envelopes_pane>},
    {PaneKind::Labels, "Labels", with_state<MergePaneState, labels_pane>},
    {PaneKind::StyleInspector, "Style inspector", style_inspector_pane},
    {PaneKind::Info, "Info", info_pane},
    {PaneKind::Font, "Font", font_pane},
}};

// Compares each row's position with the number of its kind. Bookmark, for example, is the tenth
// row, so its kind must be 9; swapping it with Link would fail at i = 8. The title test catches a
// missing row: the array would fill its tail with zeroed rows whose titles are empty. The body is
// not looked at, so a new row must be given the right one by hand.
constexpr bool in_kind_order() {
    for (std::size_t i = 0; i < kPanes.size(); ++i)
        if (static_cast<std::size_t>(kPanes[i].kind) != i || kPanes[i].title.empty()) return false;
    return true;
}
// A new kind placed in the middle of PaneKind moves the numbers of all later kinds, so its row
// must go in at the same place. A mismatch stops the build here instead of opening the wrong pane.
static_assert(in_kind_order(), "one row per pane kind, in the order of PaneKind, each with a title");

}  // namespace

// There is no range check: `kind` must be one of the enumerators the table covers, not a number
// cast from elsewhere. The reference points into a constant table that lasts as long as the
// program, so callers may keep it.
const PaneRecord& pane_record(PaneKind kind) { return kPanes[static_cast<std::size_t>(kind)]; }

}  // namespace voru
