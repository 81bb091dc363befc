// The (control, label) tables: what a menu item or a control told apart by its label
// runs, the label a bound command is remembered by, and the border options they name.

#include "voru/commands/borders/border_options.hpp"
#include "voru/commands/command_bindings.hpp"

#include <gtest/gtest.h>
#include <optional>

namespace voru {
namespace {

TEST(CommandBindings, MenuItemsGiveTheirCommandAndArgument) {
    // item_command is the command the menu item carries itself, empty where it has none; an
    // expected nullopt means that the item runs nothing.
    struct Case {
        std::string_view control;
        std::string_view label;
        CommandId item_command;
        std::optional<BoundCommand> expected;
    };
    // A label may turn into an argument ("Top border" to "top"), lose its unit ("0.5 cm" to "0.5")
    // or lead to another command altogether, as "Borders and shading" does. The diagonal border
    // rows differ only in the item's own command, which shows that it is used once the label finds
    // no match.
    const Case cases[] = {
        {"para.borders", "Top border", "", BoundCommand{"para.borders", "top"}},
        {"para.borders", "Borders and shading", "", BoundCommand{"para.bordersAndShading", ""}},
        {"table.borders", "Inside vertical border", "", BoundCommand{"table.borders", "inside-vertical"}},
        {"table.autofit", "AutoFit window", "", BoundCommand{"table.autofit", "window"}},
        {"table.autofit", "Fixed column width", "", BoundCommand{"table.autofit", "fixed"}},
        {"table.rowHeight", "0.5 cm", "", BoundCommand{"table.rowHeight", "0.5"}},
        {"para.numbering", "Continue numbering", "", BoundCommand{"para.continueNumbering", ""}},
        {"layout.orientation", "Landscape", "", BoundCommand{"layout.orientation", "landscape"}},
        // Labels match whole, letter case included; an item's own command is the fallback.
        {"para.borders", "top border", "", std::nullopt},
        {"table.borders", "Diagonal border", "", std::nullopt},
        {"table.borders", "Diagonal border", "table.deleteRow", BoundCommand{"table.deleteRow", ""}},
        // A menu whose labels are themselves the argument.
        {"layout.size", "A4", "", BoundCommand{"layout.size", "A4"}},
    };
    // The cases share one assertion, so the message names the control and label that failed.
    for (const Case& c : cases)
        EXPECT_EQ(menu_item_binding(c.control, c.label, c.item_command), c.expected) << c.control << " / " << c.label;
}

// Here there is no item command to fall back on. An empty control id is allowed when the label
// alone decides, while an unknown id gives none even with a familiar label such as "Bold".
TEST(CommandBindings, ControlsToldApartByTheirLabel) {
    // The parentheses around the expected value keep the comma inside its braces from splitting
    // the macro's arguments.
    EXPECT_EQ(control_binding("table.look", "Banded rows"), (BoundCommand{"table.look", "banded-rows"}));
    EXPECT_EQ(control_binding("table.cellAlign", "Align to bottom of cell"), (BoundCommand{"table.cellAlign", "bottom"}));
    EXPECT_EQ(control_binding("para.borders", "Borders"), (BoundCommand{"para.borders", ""}));
    EXPECT_EQ(control_binding("", "Column width"), (BoundCommand{"readingRoom.columnWidth", ""}));
    EXPECT_EQ(control_binding("format.bol", "Bold"), std::nullopt);
}

// The reverse of menu_item_binding, from a bound command back to its label. It depends on the menu
// asked: the paragraph menu has no label for inside-horizontal, and the table menu does not know a
// command bound to para.borders.
TEST(CommandBindings, ABoundBorderOptionIsRememberedByItsItemsLabel) {
    EXPECT_EQ(menu_item_label("para.borders", {"para.borders", "outside"}), "Outside borders");
    EXPECT_EQ(menu_item_label("table.borders", {"table.borders", "inside-horizontal"}), "Inside horizontal border");
    EXPECT_EQ(menu_item_label("para.borders", {"para.borders", "inside-horizontal"}), std::nullopt);
    EXPECT_EQ(menu_item_label("table.borders", {"para.borders", "top"}), std::nullopt);
}

TEST(BorderOptions, OnlyBorderCommandsNameThem) {
    // Both halves of the binding count. "none" and "all" are also arguments of commands that have
    // nothing to do with borders, so the id must be checked, and the argument must be the option's
    // value, not its label "Top border".
    const struct {
        BoundCommand bound;
        std::optional<BorderOption> option;
    } cases[] = {
        {{"para.borders", "none"}, BorderOption::None},
        {{"table.borders", "all"}, BorderOption::All},
        {{"table.borders", "inside-vertical"}, BorderOption::InsideVertical},
        {{"para.borders", ""}, std::nullopt},
        {{"para.borders", "Top border"}, std::nullopt},
        {{"insert.dropCap", "none"}, std::nullopt},
        {{"outline.showLevel", "all"}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(border_option_of(c.bound), c.option) << c.bound.id << " " << c.bound.argument;
    // Outside names the four outer edges and Inside the two inner lines, so the two options have
    // no side in common.
    EXPECT_EQ(border_option_sides(BorderOption::Outside),
              (BorderSides{.top = true, .bottom = true, .left = true, .right = true}));
    EXPECT_EQ(border_option_sides(BorderOption::Inside), (BorderSides{.inside_horizontal = true, .inside_vertical = true}));
}

}  // namespace
}  // namespace voru
