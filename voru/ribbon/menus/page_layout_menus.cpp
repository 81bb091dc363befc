/*
 * Ticks the page setup items by comparing what each label stands for with the section properties
 * text passed in. Nothing is cached: the text is parsed again for each item asked about, so a tick
 * follows the section as it was when the facts were read.
 */
#include "voru/ribbon/menus/page_layout_menus.hpp"

#include "docx/sections/page_setup.hpp"
#include "voru/commands/command_bindings.hpp"
#include "voru/commands/arguments/page_layout_labels.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace voru {

namespace {

// The label tables hold twentieths of a point while PageSetup gives points: 72 points become 1440.
float twips(float points) { return points * 20; }

// Compares shorter side with shorter and longer with longer, so turning the page keeps its size
// ticked: 792 by 612 points gives 12240 and 15840, just as 612 by 792 does. This relies on the
// table listing the shorter side as the width. The slack of 20 is one point.
bool size_checked(const PageSize& size, std::string_view sect_pr) {
    const docx::PageSetup setup = docx::PageSetup::from_sect_pr(sect_pr);
    const float shorter = twips(std::min(setup.width, setup.height));
    const float longer = twips(std::max(setup.width, setup.height));
    return std::abs(shorter - static_cast<float>(size.width)) <= 20 &&
           std::abs(longer - static_cast<float>(size.height)) <= 20;
}

bool margins_checked(const Margins& margins, std::string_view sect_pr) {
    const docx::PageSetup setup = docx::PageSetup::from_sect_pr(sect_pr);
    // Margins are matched more tightly than page sizes: the difference must stay below a twentieth
    // of a point.
    const auto near = [](float points, std::uint32_t value) { return std::abs(twips(points) - static_cast<float>(value)) < 1; };
    return near(setup.margin_top, margins.top) && near(setup.margin_right, margins.right) &&
           near(setup.margin_bottom, margins.bottom) && near(setup.margin_left, margins.left);
}

}  // namespace

bool is_page_layout_menu(const RibbonControl& control) { return is_page_layout_menu_label(control.label); }

bool page_layout_item_checked(const RibbonControl& control, std::string_view label, std::string_view sect_pr) {
    if (control.command == "layout.size") {
        const PageSize* size = page_size_of(label);
        return size && size_checked(*size, sect_pr);
    }
    if (control.command == "layout.margins") {
        const Margins* margins = margins_of(label);
        return margins && margins_checked(*margins, sect_pr);
    }
    if (control.command == "layout.orientation") {
        const std::optional<BoundCommand> bound = menu_item_binding(control.command, label, "");
        // An item bound to any argument but kLandscape counts as the portrait choice, so exactly
        // one of the two sides matches the section.
        return bound && (bound->argument == kLandscape) == docx::section_is_landscape(sect_pr);
    }
    if (control.command == "layout.columns") {
        const docx::SectionColumns columns = docx::section_columns(sect_pr);
        // The separator is independent of the column count, so this item can be ticked together
        // with a count.
        if (label == kLineBetween) return columns.separator;
        const std::uint32_t* count = column_count_of(label);
        return count && *count == columns.count;
    }
    return false;
}

}  // namespace voru
