/*
 * Runs and ticks the items of the table, picture arrangement and Reading Room menus. The control's
 * key picks the rule and the item's label is looked up in small tables, the same ones for running
 * and for ticking, so a label added to a table works in both. Running changes the editor directly
 * or through its commands; ticking only reads the editor and the drawing held in the menu facts.
 * Keys that none of the rules know give false when run and no answer when asked for a tick.
 */
#include "voru/ribbon/menus/table_menus.hpp"

#include "voru/commands/border_labels.hpp"
#include "voru/editor/objects/picture_commands.hpp"
#include "voru/editor/text/menu_labels.hpp"
#include "voru/ribbon/executor/named_arms.hpp"
#include "voru/ribbon/executor/table_choices.hpp"
#include "voru/tools/tables/table_commands.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace voru {

namespace {

using docx::DrawingAlignH;
using docx::DrawingAlignV;

constexpr auto kVerticals = std::to_array<std::pair<std::string_view, DrawingAlignV>>({
    {"Top", DrawingAlignV::Top},
    {"Middle", DrawingAlignV::Center},
    {"Bottom", DrawingAlignV::Bottom},
});

// Lower case because these match the second word of labels such as "Top left".
constexpr auto kHorizontals = std::to_array<std::pair<std::string_view, DrawingAlignH>>({
    {"left", DrawingAlignH::Left},
    {"centre", DrawingAlignH::Center},
    {"right", DrawingAlignH::Right},
});

// The widths lie at least 100 apart, far more than the 0.5 of slack in reading_room_checked, so no
// more than one is ticked.
constexpr auto kReadingWidths = std::to_array<std::pair<std::string_view, float>>({
    {"Very wide", 760.0F},
    {"Wide", 620.0F},
    {"Moderate", 520.0F},
    {"Narrow", 380.0F},
});

constexpr auto kPageColours = std::to_array<std::pair<std::string_view, std::uint8_t>>({
    {"None", 0},
    {"Sepia", 1},
    {"Inverse", 2},
});

// The stored number is the count of lines, with 0 for no focus, and not the position in the menu.
constexpr auto kLineFocus = std::to_array<std::pair<std::string_view, std::uint8_t>>({
    {"None", 0},
    {"One line", 1},
    {"Three lines", 3},
    {"Five lines", 5},
});

constexpr std::string_view kInLine = "In line with text";

struct PagePosition {
    DrawingAlignV vertical;
    DrawingAlignH horizontal;
};

// "Top left" to "Bottom right".
std::optional<PagePosition> page_position_from_label(std::string_view label) {
    // Splits at the first blank: "Middle right" gives "Middle" and "right", hence Center and
    // Right. A label without a blank, or with a word missing from the tables, gives none.
    const std::size_t blank = label.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const DrawingAlignV* vertical = find_arm(kVerticals, label.substr(0, blank));
    const DrawingAlignH* horizontal = find_arm(kHorizontals, label.substr(blank + 1));
    if (!vertical || !horizontal) return std::nullopt;
    return PagePosition{*vertical, *horizontal};
}

// The names a drawing's alignment is written with.
std::string_view written_alignment(DrawingAlignH align) {
    // Indexed by the enumerator's value, so the names must stay in the order of DrawingAlignH, and
    // a new enumerator needs a name here or the index runs past the end.
    constexpr std::array<std::string_view, 3> kNames{"left", "center", "right"};
    return kNames[static_cast<std::size_t>(align)];
}

// Bound to the order of DrawingAlignV in the same way.
std::string_view written_alignment(DrawingAlignV align) {
    constexpr std::array<std::string_view, 3> kNames{"top", "center", "bottom"};
    return kNames[static_cast<std::size_t>(align)];
}

bool position_checked(const docx::DrawingProps& drawing, std::string_view label) {
    if (label == kInLine) return drawing.is_inline;
    const std::optional<PagePosition> position = page_position_from_label(label);
    // A drawing that lacks either position cannot match a page position, and the test also guards
    // the dereferences below.
    if (!position || !drawing.position_h || !drawing.position_v) return false;
    return drawing.position_h->align == written_alignment(position->horizontal) &&
           drawing.position_v->align == written_alignment(position->vertical);
}

bool wrap_checked(const docx::DrawingProps& drawing, std::string_view label) {
    if (label == kInLine) return drawing.is_inline;
    const std::optional<docx::TextWrap> wrap = text_wrapping_from_label(label);
    // The inline test keeps a wrapping from being ticked beside "In line with text", whatever wrap
    // value an inline drawing carries.
    return wrap && !drawing.is_inline && drawing.wrap == *wrap;
}

bool run_arrange_item(Editor& editor, std::string_view key, std::string_view label) {
    // Both arrange menus offer this label, so it is dealt with before the key is looked at.
    if (label == kInLine) {
        make_picture_inline(editor);
        return true;
    }
    if (key == "arrange.position") {
        const std::optional<PagePosition> position = page_position_from_label(label);
        if (position) set_picture_position(editor, position->horizontal, position->vertical);
        return position.has_value();
    }
    const std::optional<docx::TextWrap> wrap = text_wrapping_from_label(label);
    // A label that names no wrapping changes nothing and returns false, as an unknown position
    // does above.
    if (wrap) set_picture_wrapping(editor, *wrap);
    return wrap.has_value();
}

// The Reading Room's settings; they change nothing while it is closed.
bool run_reading_room_item(Editor& editor, std::string_view key, std::string_view label) {
    // With no room open the writes land in this local and are dropped, yet the item still counts
    // as handled and the result is true.
    ReadingRoom ignored;
    ReadingRoom& room = editor.view.reading_room ? *editor.view.reading_room : ignored;
    if (key == "Column width") {
        const float* width = find_arm(kReadingWidths, label);
        // An unknown width label falls back to the "Moderate" width, unlike the two settings
        // below, where an unknown label ends in the last branch and returns false.
        room.column_width = width ? *width : 520.0F;
    } else if (const std::uint8_t* colour = key == "Page colour" ? find_arm(kPageColours, label) : nullptr) {
        room.first_setting = *colour;
    } else if (const std::uint8_t* lines = key == "Line focus" ? find_arm(kLineFocus, label) : nullptr) {
        room.second_setting = *lines;
    } else {
        return false;
    }
    return true;
}

// Once the key is one of the three, an unknown label is a definite false; an empty result means
// that the menu belongs to someone else.
std::optional<bool> reading_room_checked(const ReadingRoom& room, std::string_view key, std::string_view label) {
    if (key == "Column width") {
        const float* width = find_arm(kReadingWidths, label);
        return width && std::abs(*width - room.column_width) <= 0.5F;
    }
    if (key == "Page colour") {
        const std::uint8_t* colour = find_arm(kPageColours, label);
        return colour && *colour == room.first_setting;
    }
    if (key == "Line focus") {
        const std::uint8_t* lines = find_arm(kLineFocus, label);
        return lines && *lines == room.second_setting;
    }
    return std::nullopt;
}

}  // namespace

bool run_table_menu_item(const ButtonTarget& target, std::string_view key, const MenuItem& item) {
    Editor& editor = target.editor;
    const std::string_view label = item.label;
    if (key == "table.borders") {
        // Labels that name no border sides are turned away first, so they are neither remembered
        // as the choice nor executed.
        if (!border_label_sides(label)) return false;
        // Replaces the choice kept for this key, so the ribbon holds only the latest one.
        target.ribbon.border_choices.insert_or_assign(std::string(key), std::string(label));
        execute_table_command(editor, key, label);
        return true;
    }
    // The order matters: table choices get the first say, then the arrange menus, and what is left
    // goes to the Reading Room, whose answer is final.
    if (run_table_choice(target, key, label)) return true;
    if (key == "arrange.position" || key == "arrange.wrap") return run_arrange_item(editor, key, label);
    return run_reading_room_item(editor, key, label);
}

std::optional<bool> table_menu_item_checked(const Editor& editor, const MenuFacts& facts, std::string_view key,
                                            const MenuItem& item) {
    // No selected drawing gives a definite false rather than no answer, because the key already
    // shows whose menu it is.
    if (key == "arrange.position") return facts.drawing && position_checked(*facts.drawing, item.label);
    if (key == "arrange.wrap") return facts.drawing && wrap_checked(*facts.drawing, item.label);
    // With no room open the ticks come from a default ReadingRoom, so the menu shows the default
    // settings.
    return reading_room_checked(editor.view.reading_room.value_or(ReadingRoom{}), key, item.label);
}

}  // namespace voru
