// The ribbon's tables read as data and held against the expectations written out beside
// them; the icons they name exist, and their command identifiers are either ones the
// program carries out or the known few that it does not yet.

#include "ui/icons/icon_registry.hpp"
#include "voru/ribbon/model/colour_swatches.hpp"
#include "voru/ribbon/model/listed_tabs.hpp"
#include "voru/ribbon/model/ribbon_records.hpp"
#include "voru/ribbon/tests/ribbon_content_expectations.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace voru {
namespace {

// Walks the ribbon's records tab by tab, group by group and control by control, without opening a
// window, so a failure here points at the tables and not at drawing. The walker below hands its
// visitor each control together with the tab and group that hold it, in table order; tests that
// need no position go through it, while those that pair records with expectations index both sides
// in step. Inside a visitor a fatal assertion would leave only that one visit, so the visitors use
// EXPECT. The tests share no state beyond the tables, so they can run in any order.
template <typename Visit>
void for_each_control(Visit&& visit) {
    for (const RibbonTab& tab : ribbon_tabs())
        for (const RibbonGroup& group : tab.groups)
            for (const RibbonControl& control : group.controls) visit(tab, group, control);
}

TEST(RibbonContent, TabsGroupsAndControlsAreTheExpectedOnesInOrder) {
    // Fatal, because the loop indexes both tables by the expected size; a missing tab would
    // otherwise be read past the end. The group and control counts below are fatal for the same
    // reason, so the first mismatch in a count ends the whole test.
    ASSERT_EQ(ribbon_tabs().size(), test::kExpectedTabs.size());
    std::size_t total = 0;
    for (std::size_t t = 0; t < test::kExpectedTabs.size(); ++t) {
        const RibbonTab& tab = ribbon_tabs()[t];
        const test::ExpectedTab& expected = test::kExpectedTabs[t];
        SCOPED_TRACE(std::string(expected.name));
        EXPECT_EQ(tab.name, expected.name);
        ASSERT_EQ(tab.groups.size(), expected.groups.size());
        // Summed from the records and compared with the tab's own expected count, which also
        // catches an expectation table whose per-tab number disagrees with the controls written
        // out under it.
        std::size_t controls = 0;
        for (std::size_t g = 0; g < tab.groups.size(); ++g) {
            const RibbonGroup& group = tab.groups[g];
            const test::ExpectedGroup& expected_group = expected.groups[g];
            SCOPED_TRACE(std::string(expected_group.name));
            EXPECT_EQ(group.name, expected_group.name);
            EXPECT_EQ(group.launcher_tooltip, expected_group.launcher_tooltip);
            EXPECT_EQ(group.launcher_command, expected_group.launcher_command);
            ASSERT_EQ(group.controls.size(), expected_group.controls.size());
            for (std::size_t c = 0; c < group.controls.size(); ++c) {
                const RibbonControl& control = group.controls[c];
                const test::ExpectedControl& expected_control = expected_group.controls[c];
                EXPECT_EQ(control.label, expected_control.label);
                EXPECT_EQ(control.command, expected_control.command) << control.label;
                // Only the number of menu items is compared here, not their labels or commands; a
                // control without a menu expects 0.
                EXPECT_EQ(control.items.size(), expected_control.items) << control.label;
            }
            controls += group.controls.size();
        }
        EXPECT_EQ(controls, expected.controls);
        total += controls;
    }
    // Adding or removing a control means changing three places: its expected record, its tab's
    // count and this total.
    EXPECT_EQ(total, 255U);
}

TEST(RibbonContent, ContextsAndTheContextualFlagAgree) {
    // Listed in table order, since the loop pairs entries by index: the outline and reading tabs
    // stand between File and Home, not at the end with the other contextual ones.
    const std::pair<std::string_view, TabContext> contexts[] = {
        {"File", TabContext::Always},           {"Outlining", TabContext::OutlineView},
        {"Reading Room", TabContext::ReadingRoom}, {"Home", TabContext::Always},
        {"Insert", TabContext::Always},         {"Design", TabContext::Always},
        {"Layout", TabContext::Always},         {"References", TabContext::Always},
        {"Mailings", TabContext::Always},       {"Review", TabContext::Always},
        {"View", TabContext::Always},           {"My tab", TabContext::Custom},
        {"Table design", TabContext::InTable},  {"Table layout", TabContext::InTable},
        {"Picture format", TabContext::PictureSelected}, {"Shape format", TabContext::TextBoxSelected},
    };
    ASSERT_EQ(std::size(contexts), ribbon_tabs().size());
    for (std::size_t i = 0; i < std::size(contexts); ++i) {
        const RibbonTab& tab = ribbon_tabs()[i];
        EXPECT_EQ(tab.name, contexts[i].first);
        EXPECT_EQ(tab.context, contexts[i].second) << tab.name;
        // The flag follows from the context, and Custom counts as contextual too: "My tab" must
        // have it set although no state of the document brings that tab up.
        EXPECT_EQ(tab.contextual, tab.context != TabContext::Always) << tab.name;
    }
}

// Rows are 1 or 2; a fixed width only on fixed-width controls; swatches only on colour
// pickers, which have no menu items; a "glyph:" icon has one to three characters.
TEST(RibbonContent, EveryControlRecordIsWellFormed) {
    for_each_control([](const RibbonTab& tab, const RibbonGroup& group, const RibbonControl& control) {
        SCOPED_TRACE(std::string(tab.name) + " / " + std::string(group.name) + " / " + std::string(control.label));
        EXPECT_TRUE(control.row == 1 || control.row == 2);
        // An equality of two conditions, so it fails both ways: a width on another look, and a
        // fixed-width control left at width 0.
        EXPECT_EQ(control.width > 0, control.look == ControlLook::FixedWidth);
        // Holds both ways as well: a colour picker without swatches fails just as swatches on
        // another kind of control do.
        EXPECT_EQ(!control.colours.empty(), control.kind == ControlKind::ColourPicker);
        if (control.kind == ControlKind::ColourPicker) {
            EXPECT_TRUE(control.items.empty());
        }
        EXPECT_FALSE(control.label.empty());
        EXPECT_FALSE(control.tooltip.empty());
        if (control.icon.starts_with("glyph:")) {
            // The prefix "glyph:" is 6 bytes long and size() counts bytes, so an icon of one
            // three-byte character gives 9 - 6 = 3, and the bare prefix gives 0 and fails the
            // lower bound.
            const std::size_t length = control.icon.size() - 6;
            EXPECT_GE(length, 1U);
            EXPECT_LE(length, 9U);  // three characters of up to three bytes
        }
    });
}

TEST(RibbonContent, EveryNamedIconIsInTheIconTable) {
    const ui::IconRegistry& icons = ui::icon_registry();
    std::set<std::string_view> names;
    for_each_control([&](const RibbonTab&, const RibbonGroup&, const RibbonControl& control) {
        // Controls without an icon and those drawn from text have nothing to look up. The set
        // keeps one entry for an icon that several controls share, so a missing icon is reported
        // once.
        if (!control.icon.empty() && !control.icon.starts_with("glyph:")) names.insert(control.icon);
    });
    for (const std::string_view drawn_by_the_strip : {"ArrowSquareDownRight", "CaretDown"})
        names.insert(drawn_by_the_strip);
    // Keeps the loop below from passing on an empty or nearly empty set, as it would if the walk
    // found no records.
    EXPECT_GT(names.size(), 100U);
    for (const std::string_view name : names) EXPECT_TRUE(icons.contains(name)) << name;
}

// Of the identifiers the records carry (controls, menu items, launchers) the program
// carries out all but these.
TEST(RibbonContent, CommandIdentifiersAreCarriedOutOrKnownNotToBe) {
    // Without a record: the drop-downs that act through their own fields (picture size,
    // insert table), and what is not carried out yet.
    const std::set<std::string_view> not_carried_out = {
        "edit.pasteSpecial", "fields.setCode", "fields.toggleCode", "file.encrypt",
        "file.printMarkup", "insert.field", "insert.horizontalLine", "insert.table",
        "list.define", "picture.size", "references.noteOptions",
        "references.researcher", "review.blockAuthors", "review.combine", "review.editor", "review.language",
        "review.spelling", "review.thesaurus", "review.trackingOptions", "review.translate", "select.column",
        "select.objects", "select.similar", "tools.autocorrect", "tools.customizeRibbon",
        "tools.dictate", "view.fieldCodes",
    };
    // A set, since one command may stand on several controls, menu items or launchers; the count
    // below is of distinct identifiers.
    std::set<std::string_view> identifiers;
    for (const RibbonTab& tab : ribbon_tabs())
        for (const RibbonGroup& group : tab.groups) {
            // Launchers and controls may have no command of their own, as with a button that only
            // opens its menu; an empty identifier would otherwise be counted and reported as
            // missing.
            if (!group.launcher_command.empty()) identifiers.insert(group.launcher_command);
            for (const RibbonControl& control : group.controls) {
                if (!control.command.empty()) identifiers.insert(control.command);
                for (const MenuItem& item : control.items)
                    if (!item.command.empty()) identifiers.insert(item.command);
            }
        }
    // With the 27 identifiers listed above, 270 leaves 243 that must be found as implemented.
    EXPECT_EQ(identifiers.size(), 270U);
    std::set<std::string_view> missing;
    for (const std::string_view id : identifiers)
        if (!find_implemented(id)) missing.insert(id);
    // Equality, not inclusion: a command that gains an implementation must be taken off the list,
    // and a listed one that no record carries any longer fails too.
    EXPECT_EQ(missing, not_carried_out);
}

TEST(RibbonContent, SwatchListsAreTheExpectedOnesWithTheNoColourSwatchInPlace) {
    // This array, the two below it and the expected lists are parallel: entry l of each describes
    // the same swatch list, so a new list goes in at the same position in all four.
    const std::span<const ColourSwatch> lists[] = {kHighlightSwatches, kFontColourSwatches,
                                                   kParagraphShadingSwatches, kPageColourSwatches,
                                                   kTableShadingSwatches, kPenColourSwatches};
    const std::size_t sizes[] = {16, 10, 10, 10, 11, 7};
    const bool no_colour_first[] = {false, false, false, true, false, true};
    ASSERT_EQ(std::size(lists), test::kExpectedSwatchLists.size());
    for (std::size_t l = 0; l < std::size(lists); ++l) {
        SCOPED_TRACE(l);
        const std::span<const ColourSwatch> list = lists[l];
        ASSERT_EQ(list.size(), sizes[l]);
        // Guards the indexing of the expected list in the loop below, which the check against the
        // plain number does not cover.
        ASSERT_EQ(list.size(), test::kExpectedSwatchLists[l].size());
        for (std::size_t s = 0; s < list.size(); ++s) {
            EXPECT_EQ(list[s].value, test::kExpectedSwatchLists[l][s].value);
            EXPECT_EQ(list[s].name, test::kExpectedSwatchLists[l][s].name);
            EXPECT_EQ(list[s].swatch, test::kExpectedSwatchLists[l][s].swatch);
        }
        // The swatch that stands for no colour is the one with an empty value. Exactly one per
        // list, together with the next check, fixes its place: first for page and pen colours,
        // last for the other four.
        EXPECT_EQ(std::ranges::count(list, std::string_view(), &ColourSwatch::value), 1);
        EXPECT_TRUE((no_colour_first[l] ? list.front() : list.back()).value.empty());
    }
    // The controls that carry each list.
    const std::pair<std::string_view, std::span<const ColourSwatch>> carriers[] = {
        {"Highlight", kHighlightSwatches}, {"Font colour", kFontColourSwatches}, {"Page colour", kPageColourSwatches},
        {"Pen colour", kPenColourSwatches},
    };
    for (const auto& [label, list] : carriers) {
        int found = 0;
        for_each_control([&](const RibbonTab&, const RibbonGroup&, const RibbonControl& control) {
            if (control.label == label && control.kind == ControlKind::ColourPicker) {
                // Compares addresses, not contents: the control must refer to the shared array
                // itself, so a copy with equal colours fails.
                EXPECT_EQ(control.colours.data(), list.data()) << label;
                ++found;
            }
        });
        // Without this count a renamed label would match no control and the check inside the
        // visitor would never run.
        EXPECT_EQ(found, 1) << label;
    }
}

// Labels that repeat: the same label with different commands, or the same command told
// apart by label.
TEST(RibbonContent, RepeatedLabelsAndSharedCommands) {
    // A multiset, so that two controls with the same command count as two; a plain set would hold
    // one entry and hide a lost or an extra control.
    std::multiset<std::string_view> cross_reference_commands;
    int table_look = 0;
    int cell_align = 0;
    for_each_control([&](const RibbonTab& tab, const RibbonGroup&, const RibbonControl& control) {
        if (control.label == "Cross-reference") cross_reference_commands.insert(control.command);
        if (control.command == "table.look") {
            EXPECT_EQ(tab.name, "Table design");
            ++table_look;
        }
        if (control.command == "table.cellAlign") {
            EXPECT_EQ(tab.name, "Table layout");
            ++cell_align;
        }
        if (control.label == "Editor") {
            // The label alone does not settle the command: on Home it is one identifier, and on
            // whichever other tab it appears it is the other.
            EXPECT_EQ(control.command, tab.name == "Home" ? "review.editor" : "review.spelling");
        }
    });
    EXPECT_EQ(cross_reference_commands, (std::multiset<std::string_view>{"insert.crossReference", "insert.crossReference"}));
    EXPECT_EQ(table_look, 6);
    EXPECT_EQ(cell_align, 3);
}

TEST(RibbonContent, ContextTabsAreListedOnlyWhenTheirContextHolds) {
    // Runs the real listing for the given conditions and keeps the names in the order it returns
    // them, so the comparisons below check order as well as membership.
    const auto names = [](const TabConditions& conditions) {
        std::vector<std::string_view> listed;
        for (const RibbonTab& tab : listed_tabs(conditions)) listed.push_back(tab.name);
        return listed;
    };
    const std::vector<std::string_view> always = {"File",       "Home",     "Insert", "Design",
                                                  "Layout",     "References", "Mailings", "Review", "View"};
    // Builds the expectation by filtering the full table, so an extra tab falls where the table
    // has it: for "Outlining" the result starts File, Outlining, Home, and not with the extra name
    // appended.
    const auto with = [&](std::vector<std::string_view> extra) {
        std::vector<std::string_view> listed;
        for (const RibbonTab& tab : ribbon_tabs())
            if (std::ranges::count(always, tab.name) || std::ranges::count(extra, tab.name)) listed.push_back(tab.name);
        return listed;
    };
    EXPECT_EQ(names({}), with({}));
    EXPECT_EQ(names({.caret_in_table = true}), with({"Table design", "Table layout"}));
    EXPECT_EQ(names({.picture_selected = true}), with({"Picture format"}));
    EXPECT_EQ(names({.text_box_selected = true}), with({"Shape format"}));
    EXPECT_EQ(names({.outline_view = true}), with({"Outlining"}));
    EXPECT_EQ(names({.reading_room = true}), with({"Reading Room"}));
    // "My tab" is never listed, though it has a group and a control.
    const RibbonTab* custom = find_tab("My tab");
    // Fatal, because the pointer is dereferenced on the next lines.
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->groups.size(), 1U);
    // Even with the five conditions used above all true at once the tab stays out, so its absence
    // does not hang on which of them holds.
    EXPECT_FALSE(tab_is_listed(*custom, {true, true, true, true, true}));
}

}  // namespace
}  // namespace voru
