/*
 * Carries out a chosen item of the document menus and tells which markup and zoom items show as
 * chosen. The menu's key selects a branch, which reads the item's label or command and then edits
 * the document, changes the view, asks for a pane or file action, or passes the choice on to a
 * command. The result says whether the item was dealt with here; false means that nothing was done
 * for it. Labels serve as lookup keys, so a reworded menu item needs the same change in the tables
 * and comparisons here.
 */
#include "voru/ribbon/menus/document_menus.hpp"

#include "docx/references/bibliography.hpp"
#include "docx/sections/watermark.hpp"
#include "voru/editor/format/drop_cap_commands.hpp"
#include "voru/editor/format/outline_commands.hpp"
#include "voru/editor/objects/building_block_commands.hpp"
#include "voru/editor/objects/inserted_fields.hpp"
#include "voru/editor/pages/note_commands.hpp"
#include "voru/editor/references/citation_commands.hpp"
#include "voru/editor/references/field_commands.hpp"
#include "voru/editor/references/figure_tables_commands.hpp"
#include "voru/editor/references/toc_commands.hpp"
#include "voru/editor/review/change_review.hpp"
#include "voru/editor/text/menu_labels.hpp"
#include "voru/editor/text/text_utilities.hpp"
#include "voru/ribbon/executor/named_arms.hpp"
#include "voru/ribbon/menus/menu_routes.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace voru {

namespace {

struct DropCap {
    std::uint8_t mode;
    std::uint32_t lines;
};

// "None" is an entry like the others, so it goes through apply_drop_cap with zeros; a label not
// listed here opens the pane instead.
constexpr auto kDropCaps = std::to_array<std::pair<std::string_view, DropCap>>({
    {"None", {0, 0}},
    {"Dropped", {1, 3}},
    {"In margin", {2, 3}},
});

constexpr auto kQuickTables = std::to_array<std::string_view>({"Calendar", "Tabular list", "Matrix"});

constexpr auto kWatermarkTexts =
    std::to_array<std::string_view>({"CONFIDENTIAL", "DO NOT COPY", "DRAFT", "SAMPLE", "URGENT", "ASAP"});

constexpr auto kBibliographyHeadings = std::to_array<std::pair<std::string_view, std::uint8_t>>({
    {"Headed Bibliography", 0},
    {"Headed References", kHeadingReferences},
    {"Headed Works Cited", kHeadingWorksCited},
    {"No heading", kNoHeading},
});

// The menu names the list in the plural, while the captions it collects are found by the singular
// word.
constexpr auto kFigureLabels = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"Figures", "Figure"},
    {"Tables", "Table"},
    {"Equations", "Equation"},
});

constexpr auto kMarkupModes = std::to_array<std::pair<std::string_view, MarkupMode>>({
    {"Simple markup", MarkupMode::SimpleMarkup},
    {"All markup", MarkupMode::AllMarkup},
    {"No markup", MarkupMode::NoMarkup},
    {"Original", MarkupMode::Original},
});

std::optional<unsigned> read_whole(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12a", an empty text, a sign in front or a value too
    // large for unsigned all give none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "Level 1" to "Level 9" as 0 to 8; 9 (body text) for anything else.
std::uint8_t outline_level_of(std::string_view label) {
    constexpr std::string_view kLevel = "Level ";
    if (!label.starts_with(kLevel)) return 9;
    const std::optional<unsigned> number = read_whole(label.substr(kLevel.size()));
    // "Level 3" gives 2, while "Level 0" and "Level 10" fall outside the range and give 9.
    return number && *number >= 1 && *number <= 9 ? static_cast<std::uint8_t>(*number - 1) : 9;
}

std::optional<float> zoom_of(std::string_view label) {
    const std::optional<unsigned> percent = read_whole(trim_percent_suffix(label));
    if (!percent) return std::nullopt;
    // A label of 150 percent gives 1.5, the scale the view keeps its zoom in.
    return static_cast<float>(*percent) / 100.0F;
}

bool run_quick_parts_item(const ButtonTarget& target, const MenuItem& item) {
    if (item.command == "insert.field") return false;
    if (item.command == "insert.docProperty") {
        const std::optional<std::size_t> index =
            document_property_from_label(strip_document_property_prefix(item.label));
        // A label that names no known property inserts nothing, yet the item still counts as dealt
        // with.
        if (index) insert_document_property_field(target.editor, static_cast<std::uint8_t>(*index));
        return true;
    }
    target.requests.push(PaneKind::QuickParts);
    return true;
}

bool run_watermark_item(const ButtonTarget& target, std::string_view label) {
    if (label == "Custom watermark")
        target.requests.push(PaneKind::Watermark);
    else if (label == "Remove watermark")
        remove_watermarks(target.editor);
    else if (std::ranges::find(kWatermarkTexts, label) != kWatermarkTexts.end())
        apply_watermark(target.editor, docx::WatermarkSpec::for_text(std::string(label)));
    else
        return false;
    return true;
}

bool run_toc_item(const ButtonTarget& target, const MenuItem& item) {
    if (item.command == "references.removeToc") {
        remove_toc(target.editor);
        return true;
    }
    if (!item.label.starts_with("Automatic table")) return false;
    const char last = item.label.back();
    // A closing digit is the number of heading levels, so "Automatic table 2" asks for 2, and a
    // label without one gets 3. Only the last character is read, so a count of two digits would
    // not work.
    const std::uint8_t levels = last >= '0' && last <= '9' ? static_cast<std::uint8_t>(last - '0') : 3;
    insert_toc_from_gallery(target.editor, target.layout, levels);
    return true;
}

void update_bibliography(Editor& editor) {
    // The edit has to be opened before the document is touched; if it is refused, nothing is
    // updated and no message is set.
    if (!editor.begin_edit(EditKind::Untracked, UndoScope::BodyAndParts)) return;
    if (const std::expected<bool, std::string> updated = docx::update_citations_and_bibliography(editor.document); !updated)
        editor.status_message = updated.error();
}

bool run_bibliography_item(const ButtonTarget& target, std::string_view label) {
    if (label == "Update citations and bibliography") {
        update_bibliography(target.editor);
        return true;
    }
    const std::uint8_t* heading = find_arm(kBibliographyHeadings, label);
    if (heading) insert_bibliography(target.editor, *heading);
    return heading != nullptr;
}

// The letter's own text comes back before the merge is forgotten; a letter that
// cannot be put back keeps the merge, so that nothing the user wrote is lost.
void leave_mail_merge(Editor& editor) {
    docx::MergeState& merge = editor.mail_merge;
    if (merge.kept_letter_body) {
        // Returning here leaves the merge state whole, including the kept letter, so leaving can
        // be tried again.
        if (!editor.document.body.adopt_xml(*merge.kept_letter_body)) return;
        ++editor.revision;
        // The selection was made in the body just replaced, so its places may not exist in the
        // restored one.
        if (editor.selection) editor.selection = editor.normalize_selection(*editor.selection);
    }
    // merge refers to the editor's own state, so this also drops the kept letter and must come
    // after the letter has been put back.
    merge = docx::MergeState();
    merge.document_type = docx::MergeDocumentType::Normal;
}

bool run_start_merge_item(const ButtonTarget& target, std::string_view label) {
    docx::MergeState& merge = target.editor.mail_merge;
    if (label == "Letters" || label == "Directory") {
        // The document type is set at once, before the pane opens; the envelope and label items
        // only open their panes and leave the type as it is.
        merge.document_type = label == "Letters" ? docx::MergeDocumentType::Letters : docx::MergeDocumentType::Directory;
        target.requests.push(PaneKind::MailMerge);
    } else if (label == "Envelopes") {
        target.requests.push(PaneKind::Envelopes);
    } else if (label == "Labels") {
        target.requests.push(PaneKind::Labels);
    } else if (label == "Normal Voru document") {
        leave_mail_merge(target.editor);
    } else {
        return false;
    }
    return true;
}

bool run_review_item(const ButtonTarget& target, std::string_view key, std::string_view label) {
    const bool accept = key == "review.accept";
    // The key tells accepting from rejecting, and the label only tells how far it reaches: with
    // "all" in it every change is meant, otherwise those of the current paragraph.
    if (label.find("all") != std::string_view::npos)
        resolve_changes(target.editor, ChangeSelector{}, accept);
    else
        resolve_change_in_paragraph(target.editor, accept);
    return true;
}

}  // namespace

bool run_document_menu_item(const ButtonTarget& target, std::string_view key, const MenuItem& item) {
    Editor& editor = target.editor;
    const std::string_view label = item.label;
    // Here the item's own command is passed on, while the quick tables and the comparison below
    // pass on the menu's key.
    if (key == "file.protect") return item.command == "review.restrict" && route_to_command(target, item.command, label);
    if (key == "table.quick")
        return std::ranges::find(kQuickTables, label) != kQuickTables.end() && route_to_command(target, key, label);
    if (key == "insert.quickParts") return run_quick_parts_item(target, item);
    if (key == "insert.dropCap") {
        if (const DropCap* cap = find_arm(kDropCaps, label))
            apply_drop_cap(editor, cap->mode, cap->lines);
        else
            target.requests.push(PaneKind::DropCap);
        return true;
    }
    if (key == "design.watermark") return run_watermark_item(target, label);
    if (key == "references.toc") return run_toc_item(target, item);
    if (key == "references.addText" || key == "outline.level") {
        // A label that is not a level from 1 to 9 gives 9, so it turns the paragraph into body
        // text.
        set_outline_level(editor, outline_level_of(label));
        return true;
    }
    if (key == "references.nextFootnote") {
        const bool endnote = label.find("endnote") != std::string_view::npos;
        // The kind of note comes from a word inside the label and the direction from its start:
        // "Next endnote" goes forward through endnotes, and a label that does not begin with
        // "Next" goes backward.
        go_to_note(editor, endnote ? docx::NoteKind::Endnote : docx::NoteKind::Footnote, label.starts_with("Next"));
        return true;
    }
    if (key == "references.citationStyle") {
        const std::optional<docx::CitationStyle> style = citation_style_from_label(label);
        // An unknown style changes nothing and is reported as not dealt with.
        if (style) set_citation_style(editor, *style);
        return style.has_value();
    }
    if (key == "references.bibliography") return run_bibliography_item(target, label);
    if (key == "references.tableOfFigures") {
        const std::string_view* caption = find_arm(kFigureLabels, label);
        if (caption) insert_table_of_figures(editor, *caption, target.layout);
        return caption != nullptr;
    }
    if (key == "references.updateFields") {
        update_fields(editor, target.layout, label.starts_with("Update selected"));
        return true;
    }
    if (key == "mailings.start") return run_start_merge_item(target, label);
    if (key == "mailings.recipients") {
        if (label == "Use an existing list")
            target.requests.push(FileAction::RecipientList);
        else
            target.requests.push(PaneKind::MailMerge);
        return true;
    }
    if (key == "review.markup") {
        const MarkupMode* mode = find_arm(kMarkupModes, label);
        if (mode) editor.view.markup_mode = *mode;
        return mode != nullptr;
    }
    if (key == "review.accept" || key == "review.reject") return run_review_item(target, key, label);
    if (key == "review.compare") return label == "Compare two versions" && route_to_command(target, key, label);
    if (key == "view.zoom") {
        const std::optional<float> zoom = zoom_of(label);
        if (zoom) editor.view.zoom = *zoom;
        return zoom.has_value();
    }
    if (key == "outline.showLevel") {
        if (label == "All levels")
            editor.view.outline.level.reset();
        else
            editor.view.outline.level = outline_level_of(label) + 1U;
        return true;
    }
    return false;
}

std::optional<bool> document_menu_item_checked(const Editor& editor, std::string_view key, const MenuItem& item) {
    if (key == "review.markup") {
        const MarkupMode* mode = find_arm(kMarkupModes, item.label);
        // A label that names no mode is not chosen; none is kept for menus without check marks
        // here.
        return mode && *mode == editor.view.markup_mode;
    }
    if (key == "view.zoom") {
        const std::optional<float> zoom = zoom_of(item.label);
        // The zoom is a float and may not equal the label's value exactly. The tolerance is a
        // tenth of a percent, so two labels a whole percent apart cannot both show as chosen.
        return zoom && std::abs(*zoom - editor.view.zoom) < 0.001F;
    }
    return std::nullopt;
}

}  // namespace voru
