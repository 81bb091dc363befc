#include "voru/commands/command_ids.hpp"
#include "voru/commands/command_registry.hpp"
#include "voru/commands/requests/pane_kind.hpp"
#include "voru/commands/requests/ui_request.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace voru {
namespace {

// Each record's id is a lower-case group, a dot and a lower-camel-case name, and no
// id has two records: find_command finds each one as it stands, and nothing else.
TEST(CommandIds, EachRecordHasAWellFormedIdOfItsOwn) {
    std::set<std::string> distinct;
    for (const CommandRecord& record : command_records()) {
        const std::size_t dot = record.id.find('.');
        ASSERT_NE(dot, CommandId::npos) << record.id;
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(record.id[0]))) << record.id;
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(record.id[dot + 1]))) << record.id;
        EXPECT_TRUE(distinct.insert(std::string(record.id)).second) << record.id << " twice";
        EXPECT_TRUE(record.run) << record.id;
        EXPECT_EQ(find_command(record.id), &record);
    }
    EXPECT_FALSE(find_command(""));
    EXPECT_FALSE(find_command("format.bol"));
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
        {"layout.pageSetup", "Page setup", {}, true},
        {"review.spelling", "Spelling", {}, false},
        {"view.fieldCodes", "Field codes", {}, false},
        // Bound to a command by their labels, only without a command of their own.
        {"", "Line focus", {}, true},
        {"", "Text spacing", {}, true},
        {"", "Close Reading Room", {}, true},
        {"", "Check box options", {}, true},
        {"", "Edit text", {}, true},
        {"review.editor", "Edit text", {}, false},
        // Without a command: through an implemented menu item only.
        {"", "Select", {"select.all", "select.objects", "select.similar"}, true},
        {"", "Field options", {"insert.field", "fields.setCode", "fields.toggleCode", "fields.unlink"}, true},
        {"", "Field options", {"insert.field", "fields.setCode", "fields.toggleCode"}, false},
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
        "edit.pasteSpecial", "fields.setCode", "fields.toggleCode", "file.encrypt",
        "file.printMarkup", "insert.field", "insert.horizontalLine", "references.noteOptions",
        "references.researcher", "review.blockAuthors", "review.combine", "review.editor", "review.language",
        "review.spelling", "review.thesaurus", "review.trackingOptions", "review.translate", "select.column",
        "select.objects", "select.similar", "tools.autocorrect", "tools.customizeRibbon", "tools.dictate",
        "view.fieldCodes",
    };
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
