// Page commands: the caret section's size, margins, orientation and columns, breaks,
// line numbers, hyphenation, and the page's colour, borders and watermark.

#include "docx/package/revision_settings.hpp"
#include "docx/sections/page_setup.hpp"
#include "docx/sections/watermark.hpp"
#include "voru/commands/arguments/page_layout_labels.hpp"
#include "voru/commands/records/command_groups.hpp"
#include "voru/commands/records/record_kinds.hpp"
#include "voru/editor/objects/building_block_commands.hpp"
#include "voru/editor/pages/hyphenation.hpp"
#include "voru/editor/pages/page_colour.hpp"
#include "voru/editor/pages/section_commands.hpp"
#include "voru/editor/pages/section_layout_commands.hpp"

#include <string>

namespace voru {

namespace {

// Applies page and section settings chosen by their menu label. Size, margins, orientation and
// columns turn the label into a value, then hand edit_caret_section a function that takes the
// section's properties as text and returns the new text. Breaks, line numbers, hyphenation,
// watermark and page colour go through editor commands of their own. A label that is not known
// ends most handlers before an edit is asked for.
void page_size(const CommandTarget& target, std::string_view label) {
    const PageSize* size = page_size_of(label);
    if (!size) return;
    edit_caret_section(target.editor, [size](std::string_view sect_pr) {
        // The chosen size is given as for an upright page, so a landscape section gets its two
        // sides exchanged: 12240 by 15840 is set as width 15840 and height 12240. The section
        // keeps the orientation it had.
        return docx::section_is_landscape(sect_pr) ? docx::set_section_page_size(sect_pr, size->height, size->width, true)
                                                   : docx::set_section_page_size(sect_pr, size->width, size->height, false);
    });
}

void margins(const CommandTarget& target, std::string_view label) {
    const Margins* m = margins_of(label);
    if (!m) return;
    edit_caret_section(target.editor, [m](std::string_view sect_pr) {
        // The sides go clockwise from the top. Four plain numbers in another order would still
        // compile.
        return docx::set_section_margins(sect_pr, m->top, m->right, m->bottom, m->left);
    });
}

// "portrait" or "landscape".
void orientation(const CommandTarget& target, std::string_view choice) {
    // Other texts must be refused here, since the next line would take anything that is not
    // landscape for portrait.
    if (choice != kPortrait && choice != kLandscape) return;
    const bool landscape = choice == kLandscape;
    edit_caret_section(target.editor,
                       [landscape](std::string_view sect_pr) { return docx::set_section_orientation(sect_pr, landscape); });
}

// Changes one thing and carries the other over: the line-between label flips the separator and
// keeps the count, while a count label keeps the separator. The current columns are read from the
// text being edited, so the result follows the section as it stands.
std::string with_columns(std::string_view sect_pr, std::string_view label) {
    const docx::SectionColumns current = docx::section_columns(sect_pr);
    if (label == kLineBetween) return docx::set_section_columns(sect_pr, current.count, !current.separator);
    const std::uint32_t* count = column_count_of(label);
    // columns() has already turned unknown labels away; returning the text as it came keeps this
    // function harmless for them on its own.
    if (!count) return std::string(sect_pr);
    // Two or three columns chosen again go back to one.
    const std::uint32_t chosen = *count > 1 && current.count == *count ? 1 : *count;
    // With two columns now, choosing two gives one and choosing three gives three. Choosing one
    // always gives one, because the switch back needs a count above one.
    return docx::set_section_columns(sect_pr, chosen, current.separator);
}

void columns(const CommandTarget& target, std::string_view label) {
    // The line-between label is no column count, so it has to be let through separately.
    if (label != kLineBetween && !column_count_of(label)) return;
    edit_caret_section(target.editor, [label](std::string_view sect_pr) { return with_columns(sect_pr, label); });
}

// Insertions whose refusal the editor's status message already carries.
void breaks(const CommandTarget& target, std::string_view label) {
    // The labels are tried in turn, and one that matches nothing leaves the document alone.
    // section_break_of returns a pointer, null for a label that is no section break, so it serves
    // as test and value at once.
    Editor& editor = target.editor;
    if (label == "Page break")
        (void)editor.insert_text("\f");
    else if (label == "Column break")
        (void)editor.insert_text("\u000E");
    else if (const docx::SectionBreak* kind = section_break_of(label))
        insert_section_break_at_caret(editor, *kind);
    else if (label == kRemoveBreak)
        remove_section_break_after_caret(editor);
}

void line_numbers(const CommandTarget& target, std::string_view label) {
    // This label concerns the paragraph and not a numbering choice, so it is dealt with before the
    // label is looked up as one.
    if (label == "Suppress for current paragraph") {
        toggle_suppress_line_numbers(target.editor);
        return;
    }
    if (const std::optional<LineNumberingChoice> choice = line_numbering_from_label(label))
        set_line_numbering(target.editor, choice->numbering);
}

// "Automatic", "None" or "Hyphenate words in capitals" (on or off).
void hyphenation(const CommandTarget& target, std::string_view label) {
    Editor& editor = target.editor;
    // Starts from the settings the package holds, so changing one of them writes the others back
    // as they were.
    docx::HyphenationSettings settings = docx::hyphenation_settings(editor.document().package);
    if (label == "Automatic")
        settings.automatic = true;
    else if (label == "None")
        settings.automatic = false;
    else if (label == "Hyphenate words in capitals")
        settings.hyphenate_caps = !settings.hyphenate_caps;
    else
        return;
    // Reached for the three known labels alone. Choosing "Automatic" twice writes the same value
    // again, while the capitals label flips with each choice.
    set_hyphenation(editor, settings);
}

// "remove" takes the watermarks away; another text becomes the watermark; the
// Watermark pane without.
void watermark(const CommandTarget& target, std::string_view text) {
    // The two special cases come first, so the exact word "remove" cannot itself become a
    // watermark; "Remove" with a capital can.
    if (text.empty())
        target.requests.push(PaneKind::Watermark);
    else if (text == "remove")
        remove_watermarks(target.editor);
    else
        apply_watermark(target.editor, docx::WatermarkSpec::for_text(std::string(text)));
}

// A swatch's value ("FFFFFF"); "none" takes the colour away; nothing without one.
void page_colour(const CommandTarget& target, std::string_view colour) {
    // The two kinds of empty differ: an empty argument does nothing, while the empty view made
    // from "none" is passed on to take the colour away.
    if (!colour.empty()) set_page_colour(target.editor, colour == kNoColour ? std::string_view() : colour);
}

// design.pageColor names its gate and passes two null fields just to reach the last flag, as the
// fields are filled by position.
constexpr CommandRecord kRecords[] = {
    {"layout.size", page_size},
    {"layout.margins", margins},
    {"layout.orientation", orientation},
    {"layout.columns", columns},
    {"layout.break", breaks},
    {"layout.lineNumbers", line_numbers},
    {"layout.hyphenation", hyphenation},
    {"layout.pageSetup", open_pane<PaneKind::PageSetup>},
    {"design.watermark", watermark},
    {"design.pageBorders", open_pane<PaneKind::PageBorders>},
    {"design.pageColor", page_colour, CommandGate::Edits, nullptr, nullptr, true},
};

}  // namespace

std::span<const CommandRecord> page_commands() { return kRecords; }

}  // namespace voru
