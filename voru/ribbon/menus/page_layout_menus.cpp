#include "voru/ribbon/menus/page_layout_menus.hpp"

#include "docx/package/revision_settings.hpp"
#include "docx/sections/page_setup.hpp"
#include "voru/commands/page_layout_labels.hpp"
#include "voru/editor/pages/section_commands.hpp"
#include "voru/editor/pages/section_layout_commands.hpp"
#include "voru/ribbon/executor/named_arms.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace voru {

namespace {

struct PageSize {
    std::uint32_t width, height;  // twips, portrait
};

constexpr auto kPageSizes = std::to_array<std::pair<std::string_view, PageSize>>({
    {"A4", {11906, 16838}},
    {"Letter", {12240, 15840}},
    {"Legal", {12240, 20160}},
    {"A3", {16838, 23811}},
    {"A5", {8391, 11906}},
    {"B5", {10318, 14570}},
});

struct Margins {
    std::uint32_t top, right, bottom, left;  // twips
};

// By the first word of the item's label.
constexpr auto kMargins = std::to_array<std::pair<std::string_view, Margins>>({
    {"Normal", {1440, 1440, 1440, 1440}},
    {"Narrow", {720, 720, 720, 720}},
    {"Moderate", {1440, 1080, 1440, 1080}},
    {"Wide", {1440, 2880, 1440, 2880}},
});

constexpr auto kColumnCounts = std::to_array<std::pair<std::string_view, std::uint32_t>>({
    {"One column", 1},
    {"Two columns", 2},
    {"Three columns", 3},
});

constexpr auto kSectionBreaks = std::to_array<std::pair<std::string_view, docx::SectionBreak>>({
    {"Section break, next page", docx::SectionBreak::NextPage},
    {"Section break, continuous", docx::SectionBreak::Continuous},
    {"Section break, even page", docx::SectionBreak::EvenPage},
    {"Section break, odd page", docx::SectionBreak::OddPage},
});

constexpr std::string_view kLineBetween = "Line between columns";
constexpr std::string_view kRemoveBreak = "Remove the section break after this section";

const Margins* margins_for(std::string_view label) {
    return find_arm(kMargins, label.substr(0, label.find(' ')));
}

float twips(float points) { return points * 20; }

bool size_checked(const PageSize& size, std::string_view sect_pr) {
    const docx::PageSetup setup = docx::PageSetup::from_sect_pr(sect_pr);
    const float shorter = twips(std::min(setup.width, setup.height));
    const float longer = twips(std::max(setup.width, setup.height));
    return std::abs(shorter - static_cast<float>(size.width)) <= 20 &&
           std::abs(longer - static_cast<float>(size.height)) <= 20;
}

bool margins_checked(const Margins& margins, std::string_view sect_pr) {
    const docx::PageSetup setup = docx::PageSetup::from_sect_pr(sect_pr);
    const auto near = [](float points, std::uint32_t value) { return std::abs(twips(points) - static_cast<float>(value)) < 1; };
    return near(setup.margin_top, margins.top) && near(setup.margin_right, margins.right) &&
           near(setup.margin_bottom, margins.bottom) && near(setup.margin_left, margins.left);
}

std::string with_size(std::string_view sect_pr, const PageSize& size) {
    const bool landscape = docx::section_is_landscape(sect_pr);
    return landscape ? docx::set_section_page_size(sect_pr, size.height, size.width, true)
                     : docx::set_section_page_size(sect_pr, size.width, size.height, false);
}

std::string with_columns(std::string_view sect_pr, std::string_view label) {
    const docx::SectionColumns current = docx::section_columns(sect_pr);
    if (label == kLineBetween) return docx::set_section_columns(sect_pr, current.count, !current.separator);
    const std::uint32_t* count = find_arm(kColumnCounts, label);
    if (!count) return std::string(sect_pr);
    // Two or three columns chosen again go back to one.
    const std::uint32_t chosen = *count > 1 && current.count == *count ? 1 : *count;
    return docx::set_section_columns(sect_pr, chosen, current.separator);
}

// Insertions whose refusal the editor's status message already carries.
void insert_break_character(Editor& editor, std::string_view character) { (void)editor.insert_text(character); }

bool run_breaks_item(Editor& editor, std::string_view label) {
    if (label == "Page break") {
        insert_break_character(editor, "\f");
    } else if (label == "Column break") {
        insert_break_character(editor, "\u000E");
    } else if (const docx::SectionBreak* kind = find_arm(kSectionBreaks, label)) {
        insert_section_break_at_caret(editor, *kind);
    } else if (label == kRemoveBreak) {
        remove_section_break_after_caret(editor);
    } else {
        return false;
    }
    return true;
}

bool run_hyphenation_item(Editor& editor, std::string_view label) {
    docx::HyphenationSettings settings = docx::hyphenation_settings(editor.document.package);
    if (label == "Automatic")
        settings.automatic = true;
    else if (label == "None")
        settings.automatic = false;
    else if (label == "Hyphenate words in capitals")
        settings.hyphenate_caps = !settings.hyphenate_caps;
    else
        return false;
    if (const auto written = docx::set_hyphenation_settings(editor.document.package, settings); !written)
        editor.status_message = written.error();
    else
        editor.settings_changed();
    return true;
}

bool run_line_numbers_item(Editor& editor, std::string_view label) {
    if (label == "Suppress for current paragraph") {
        toggle_suppress_line_numbers(editor);
        return true;
    }
    const std::optional<LineNumberingChoice> choice = line_numbering_from_label(label);
    if (!choice) return false;
    set_line_numbering(editor, choice->numbering);
    return true;
}

}  // namespace

bool is_page_layout_menu(const RibbonControl& control) { return is_page_layout_menu_label(control.label); }

std::optional<LineNumberingChoice> line_numbering_from_label(std::string_view label) {
    constexpr auto kRestarts = std::to_array<std::pair<std::string_view, LineNumberRestart>>({
        {"Continuous", LineNumberRestart::Continuous},
        {"Restart each page", LineNumberRestart::EachPage},
        {"Restart each section", LineNumberRestart::EachSection},
    });
    if (label == "None") return LineNumberingChoice{};
    if (const LineNumberRestart* restart = find_arm(kRestarts, label)) {
        LineNumbering numbering;
        numbering.restart = *restart;
        return LineNumberingChoice{numbering};
    }
    return std::nullopt;
}

bool page_layout_item_checked(const RibbonControl& control, std::string_view label, std::string_view sect_pr) {
    if (control.label == "Size") {
        const PageSize* size = find_arm(kPageSizes, label);
        return size && size_checked(*size, sect_pr);
    }
    if (control.label == "Margins") {
        const Margins* margins = margins_for(label);
        return margins && margins_checked(*margins, sect_pr);
    }
    if (control.label == "Orientation")
        return (label == "Landscape") == docx::section_is_landscape(sect_pr);
    if (control.label == "Columns") {
        const docx::SectionColumns columns = docx::section_columns(sect_pr);
        if (label == kLineBetween) return columns.separator;
        const std::uint32_t* count = find_arm(kColumnCounts, label);
        return count && *count == columns.count;
    }
    return false;
}

bool run_page_layout_item(Editor& editor, const RibbonControl& control, std::string_view label) {
    if (control.command == "layout.lineNumbers") return run_line_numbers_item(editor, label);
    if (control.command == "layout.hyphenation") return run_hyphenation_item(editor, label);
    if (control.label == "Breaks") return run_breaks_item(editor, label);
    if (control.label == "Size") {
        const PageSize* size = find_arm(kPageSizes, label);
        if (!size) return false;
        edit_caret_section(editor, [&](std::string_view sect_pr) { return with_size(sect_pr, *size); });
        return true;
    }
    if (control.label == "Margins") {
        const Margins* m = margins_for(label);
        if (!m) return false;
        edit_caret_section(editor, [&](std::string_view sect_pr) {
            return docx::set_section_margins(sect_pr, m->top, m->right, m->bottom, m->left);
        });
        return true;
    }
    if (control.label == "Orientation") {
        if (label != "Portrait" && label != "Landscape") return false;
        const bool landscape = label == "Landscape";
        edit_caret_section(editor, [&](std::string_view sect_pr) { return docx::set_section_orientation(sect_pr, landscape); });
        return true;
    }
    if (control.label == "Columns") {
        if (label != kLineBetween && !find_arm(kColumnCounts, label)) return false;
        edit_caret_section(editor, [&](std::string_view sect_pr) { return with_columns(sect_pr, label); });
        return true;
    }
    return false;
}

}  // namespace voru
