#include "voru/commands/command_ids.hpp"
#include "voru/commands/command_registry.hpp"
#include "voru/commands/requests/pane_kind.hpp"
#include "voru/commands/requests/ui_request.hpp"

#include <algorithm>
#include <gtest/gtest.h>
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

// Requests that wait go back before the others; a request of one kind is found and taken
// wherever it waits; a replacing request drops the waiting ones of its kind; the count of
// requests made moves with every request made, not with those put back.
TEST(UiRequests, WaitingRequestsKeepTheirPlaceAndALaterChoiceReplacesOne) {
    UiRequests requests;
    requests.push(OpenRecoveredCopy{"a.docx"});
    requests.push(PaneKind::Find);
    EXPECT_EQ(requests.made(), 2U);
    std::vector<UiRequest> waiting;
    while (std::optional<UiRequest> request = requests.take()) waiting.push_back(std::move(*request));
    requests.push(FileAction::Print);
    requests.put_back(std::move(waiting));
    EXPECT_EQ(requests.made(), 3U);
    EXPECT_TRUE(requests.holds<OpenRecoveredCopy>());
    EXPECT_FALSE((requests.holds<OpenMadeDocument, ShowPane>()));

    requests.push_replacing(OpenRecoveredCopy{"b.docx"});
    EXPECT_EQ((requests.take_first<OpenMadeDocument, OpenRecoveredCopy>()), UiRequest(OpenRecoveredCopy{"b.docx"}));
    EXPECT_FALSE(requests.holds<OpenRecoveredCopy>());
    EXPECT_EQ(requests.take(), UiRequest(PaneKind::Find));
    requests.push(ShowPane{});
    requests.drop_all<ShowPane>();
    EXPECT_EQ(requests.take(), UiRequest(FileAction::Print));
    EXPECT_TRUE(requests.empty());
}

}  // namespace
}  // namespace voru
