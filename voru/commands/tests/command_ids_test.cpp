#include "voru/commands/command_ids.hpp"
#include "voru/commands/pane_kind.hpp"
#include "voru/commands/ui_request.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace voru {
namespace {

TEST(CommandIds, TheTableHoldsEachGroupsCommandsOnceAndNoOther) {
    // Entries by group as the table lists them; view.onePage stands once.
    const std::map<std::string, std::size_t> per_group = {
        {"file", 15}, {"edit", 8}, {"format", 21}, {"para", 19}, {"table", 36}, {"insert", 21},
        {"view", 23}, {"select", 1}, {"text", 1}, {"review", 17}, {"arrange", 2}, {"picture", 3},
        {"outline", 13}, {"references", 22}, {"fields", 2}, {"styles", 5}, {"list", 1}, {"mailings", 17},
        {"tools", 1}, {"design", 3}, {"layout", 2},
    };
    std::map<std::string, std::size_t> counted;
    std::set<std::string> distinct;
    for (CommandId command : implemented_commands()) {
        const std::size_t dot = command.find('.');
        ASSERT_NE(dot, CommandId::npos) << command;
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(command[dot + 1]))) << command;
        ++counted[std::string(command.substr(0, dot))];
        EXPECT_TRUE(distinct.insert(std::string(command)).second) << command << " twice";
    }
    EXPECT_EQ(counted, per_group);
}

TEST(CommandIds, ControlsAreImplementedByCommandLabelOrMenuItems) {
    struct Case {
        CommandId command;
        std::string_view label;
        std::vector<CommandId> items;
        bool implemented;
    };
    const Case cases[] = {
        {"format.bold", "Bold", {}, true},
        {"Format.bold", "Bold", {}, false},  // letter case counts
        {"format.bol", "Bold", {}, false},
        {"format.boldx", "Bold", {}, false},
        {"view.onePage", "One page", {}, true},
        // Page-layout menus, whatever their command.
        {"layout.size", "Size", {}, true},
        {"layout.margins", "Margins", {}, true},
        {"layout.break", "Breaks", {}, true},
        {"layout.pageSetup", "Page setup", {}, false},
        {"review.spelling", "Spelling", {}, false},
        {"view.fieldCodes", "Field codes", {}, false},
        // Run by their labels, only without a command of their own.
        {"", "Line focus", {}, true},
        {"", "Close Reading Room", {}, true},
        {"", "Check box options", {}, true},
        {"", "Edit text", {}, true},
        {"review.editor", "Edit text", {}, false},
        // Without a command: through an implemented menu item only.
        {"", "Select", {"select.all", "select.objects", "select.similar"}, true},
        {"", "Field options", {"insert.field", "fields.setCode", "fields.toggleCode", "fields.unlink"}, false},
        {"", "Activity", {}, false},
        {"", "Download", {}, false},
        {"", "Recipient shown", {}, false},
        {"", "Pen weight", {}, false},
        {"", "", {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(control_is_implemented({.command = c.command, .label = c.label, .item_commands = c.items}),
                  c.implemented)
            << c.command << " / " << c.label;
}

TEST(CommandIds, TheRibbonsOtherCommandsAreNotImplemented) {
    const CommandId missing[] = {
        "edit.clipboardPane", "edit.pasteSpecial", "fields.lock", "fields.setCode", "fields.toggleCode",
        "fields.unlink", "fields.unlock", "file.encrypt", "file.printMarkup", "format.fontDialog", "insert.field",
        "insert.horizontalLine", "layout.break", "layout.columns", "layout.margins", "layout.orientation",
        "layout.pageSetup", "layout.size", "para.dialog", "references.noteOptions", "references.researcher",
        "review.blockAuthors", "review.combine", "review.editor", "review.language", "review.spelling",
        "review.thesaurus", "review.trackingOptions", "review.translate", "select.column", "select.objects",
        "select.similar", "styles.pane", "tools.autocorrect", "tools.customizeRibbon", "tools.dictate",
        "view.fieldCodes",
    };
    EXPECT_EQ(std::size(missing), 37U);
    for (CommandId command : missing) EXPECT_FALSE(find_implemented(command)) << command;
}

TEST(PaneKinds, EachKindHasItsTitle) {
    const std::map<PaneKind, std::string_view> some = {
        {PaneKind::Find, "Find"},
        {PaneKind::Changes, "Changes"},
        {PaneKind::SearchCommands, "Search commands"},
        {PaneKind::ModifyStyle, "Modify style"},
        {PaneKind::CustomiseList, "Customise list"},
        {PaneKind::StyleInspector, "Style inspector"},
        {PaneKind::Info, "Info"},
        {PaneKind::Font, "Font"},
    };
    for (const auto& [kind, title] : some) EXPECT_EQ(pane_title(kind), title);
    // The kinds keep the numbers of their table order.
    EXPECT_EQ(static_cast<int>(PaneKind::Changes), 12);
    EXPECT_EQ(static_cast<int>(PaneKind::CustomiseList), 44);
    std::set<std::string_view> titles;
    for (std::size_t kind = 0; kind < kPaneKindCount; ++kind) {
        const std::string_view title = pane_title(static_cast<PaneKind>(kind));
        EXPECT_FALSE(title.empty());
        EXPECT_TRUE(titles.insert(title).second) << title;
    }
}

TEST(UiRequests, AreTakenOnceInTheOrderTheyWereMade) {
    UiRequests requests;
    EXPECT_TRUE(requests.empty());
    requests.push(PaneKind::Find);
    requests.push(FileAction::Print);
    requests.push(UpdateFields{});
    EXPECT_EQ(requests.take(), UiRequest(PaneKind::Find));
    EXPECT_EQ(requests.take(), UiRequest(FileAction::Print));
    EXPECT_EQ(requests.take(), UiRequest(UpdateFields{}));
    EXPECT_EQ(requests.take(), std::nullopt);
    EXPECT_TRUE(requests.empty());
}

}  // namespace
}  // namespace voru
