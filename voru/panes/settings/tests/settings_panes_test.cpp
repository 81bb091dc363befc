// The Search commands, Document properties, Restrict editing and Recover panes in
// windowless frames, on copies of the fixture documents: what each click changes, and
// the saved package read back.

#include "docx/package/settings.hpp"
#include "docx/package/settings_protection.hpp"
#include "platform/process.hpp"
#include "voru/commands/documents/autorecover_lock.hpp"
#include "voru/editor/objects/properties_commands.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/panes/settings/command_search.hpp"
#include "voru/panes/settings/recovery_copies.hpp"
#include "voru/panes/settings/settings_panes_state.hpp"
#include "voru/panes/tests/pane_test_support.hpp"
#include "voru/panes/tests/saved_package_check.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>

namespace voru {
namespace {

namespace fs = std::filesystem;
using test::PaneBody;

// The bytes as they lie on disk: the unedited side that a saved package is compared with, and the
// contents given to the copies in the Recover tests.
std::vector<std::uint8_t> fixture_bytes(std::string_view name) {
    return test::file_bytes(fs::path(test::fixture_folder()) / name);
}

// A failed save is recorded as a test failure and gives back empty bytes, so the double
// dereference is reached only when there is a result to open.
std::vector<std::uint8_t> saved_bytes(Editor& editor) {
    auto saved = editor.save_to_bytes();
    EXPECT_TRUE(saved);
    return saved ? **saved : std::vector<std::uint8_t>{};
}

TEST(CommandSearch, MatchesLabelsAndTooltipsWhateverTheCase) {
    struct Case {
        std::string_view query;
        std::string_view tab;
        std::string_view name;
    };
    // The padded, upper-case query has to find the same command as the plain one, so the search
    // itself trims and ignores case; it does not depend on the pane having trimmed the query
    // first.
    for (const Case& c : {Case{"bold", "Home", "Bold"}, Case{"  BOLD ", "Home", "Bold"},
                          Case{"split table", "Table layout", "Split table"}}) {
        SCOPED_TRACE(c.query);
        const std::vector<CommandMatch> matches = search_commands(c.query);
        EXPECT_TRUE(std::ranges::any_of(matches, [&](const CommandMatch& m) { return m.tab == c.tab && m.name == c.name; }));
    }
    // A blank query matches nothing, rather than every command.
    EXPECT_TRUE(search_commands("   ").empty());
    EXPECT_TRUE(search_commands("no command is called this").empty());
}

TEST(CommandSearch, ImplementedFirstWithoutRepeatsAndAtMostThirty) {
    const std::vector<CommandMatch> matches = search_commands("e");
    // A single common letter is used so that more commands match than are allowed. The exact size
    // shows that the limit cut the list, and stops the test if too few matched to reach it.
    ASSERT_EQ(matches.size(), kMostCommandMatches);
    // Partitioned means that no implemented command comes after one that is not implemented; the
    // order inside each half is not checked.
    EXPECT_TRUE(std::ranges::is_partitioned(matches, &CommandMatch::implemented));
    // Neighbours are compared by name and tab together, so the same name on two different tabs is
    // allowed.
    for (std::size_t i = 1; i < matches.size(); ++i)
        EXPECT_FALSE(matches[i].name == matches[i - 1].name && matches[i].tab == matches[i - 1].tab);
}

TEST_F(PaneBody, TheSearchCommandsPaneTakesTypingAndAsksForTheTabOfAResult) {
    open(PaneKind::SearchCommands, test::fixture_editor("plain.docx"));
    // The pane asks for the keyboard while it draws, and ImGui grants that in a later frame, so
    // frames are run before any character is queued.
    frame();
    frame();
    // The characters only wait in ImGui's input queue here; the frame that follows hands them to
    // the field.
    for (const char c : std::string_view("bold")) context_.io().AddInputCharacter(c);
    frame();
    EXPECT_EQ(state<SettingsPanesState>().command_query, "bold") << "the field has the keyboard without a click";
    const std::vector<CommandMatch> matches = search_commands("bold");
    const auto bold = std::ranges::find_if(matches, [](const CommandMatch& m) { return m.tab == "Home" && m.name == "Bold"; });
    ASSERT_NE(bold, matches.end());
    // The label is also the button's ImGui id, so it must equal the pane's text exactly, suffix
    // included. Building it from the match keeps the test valid whether or not the command is
    // implemented.
    const std::string label = std::string("Bold") + (bold->implemented ? "" : " (not in Vorlan Voru yet)") + "  \u00B7  Home";
    // The pane pushes each match's position as an id around its button, so the position in the
    // same search result leads to the right row.
    ASSERT_TRUE(click_item(label, {static_cast<int>(bold - matches.begin())}));
    EXPECT_EQ(requests_.take_first<ShowRibbonTab>(), UiRequest(ShowRibbonTab{"Home"}));
    EXPECT_EQ(shown_, PaneKind::SearchCommands) << "the pane stays open";
}

TEST_F(PaneBody, TheDocumentPropertiesPaneSavesEditedPropertiesIntoThePackage) {
    open(PaneKind::DocumentProperties, test::fixture_editor("plain.docx"));
    const std::uint64_t revision = editor_->revision();
    frame();
    // The grid names each field "##" plus the row's label, and the table's own id encloses it,
    // hence the two parts of the path.
    ASSERT_TRUE(type_into("##Title", "New title", {"##properties"}));
    EXPECT_EQ(docx::properties(editor_->document().package).title, "") << "only the copy changes before saving";
    ASSERT_TRUE(click_item("Save properties"));
    EXPECT_EQ(editor_->status_message(), kPropertiesSaved);
    // Saving properties counts as a change to the document, yet the next check shows that it
    // leaves no step to undo.
    EXPECT_GT(editor_->revision(), revision);
    EXPECT_TRUE(editor_->undo_stack().empty());
    // The set names the one part that is expected to differ from the fixture after the title is
    // saved.
    const auto reopened =
        test::check_saved_package(saved_bytes(*editor_), fixture_bytes("plain.docx"), {"docProps/core.xml"});
    ASSERT_TRUE(reopened);
    EXPECT_EQ(docx::properties(reopened->package).title, "New title");
    EXPECT_EQ(docx::properties(reopened->package).last_modified_by, "Ada Lovelace");
}

// Save properties writes only what differs from the document's own values (the counts
// included), says so even when nothing does, and always marks the document changed; a
// document without the part gets it, its relationship and its content type.
TEST_F(PaneBody, SavingPropertiesWritesOnlyWhatDiffers) {
    // Each case changes the working copy with edit, names in changed the parts that should differ
    // from the fixture, and looks at the reopened package with check. With fixture false the
    // document is built in memory and there are no earlier bytes to compare.
    struct Case {
        const char* name;
        bool fixture;
        std::function<void(docx::DocumentProperties&)> edit;
        std::set<std::string> changed;
        std::function<void(const docx::Document&)> check;
    };
    const Case cases[] = {
        {"nothing edited", true, [](docx::DocumentProperties&) {}, {}, [](const docx::Document&) {}},
        {"the word count", true,
         [](docx::DocumentProperties& form) {
             // One count is set and the other removed, so a single save covers both writing a
             // value and taking one out. No core property is touched, so only docProps/app.xml is
             // expected to change.
             form.words = 12;
             form.pages.reset();
         },
         {"docProps/app.xml"},
         [](const docx::Document& document) {
             const docx::DocumentProperties read = docx::properties(document.package);
             EXPECT_EQ(read.words, 12u);
             EXPECT_FALSE(read.pages);
             // The element itself must be gone. Searching for the opening "<Pages" also finds one
             // left behind empty or with attributes.
             EXPECT_EQ(docx::app_properties_xml(document.package).find("<Pages"), std::string::npos);
         }},
        {"a title without a core part", false, [](docx::DocumentProperties& form) { form.title = "Fresh"; }, {},
         [](const docx::Document& document) {
             EXPECT_EQ(docx::properties(document.package).title, "Fresh");
             // Reading the title back is not enough for a part that has just been made: the
             // package must also reach it through a relationship and declare its content type.
             EXPECT_EQ(docx::package_part_name(document.package, docx::core_properties_relationship_type),
                       "docProps/core.xml");
             const auto types = document.package.read_part_text("[Content_Types].xml");
             ASSERT_TRUE(types);
             EXPECT_NE(types->find("application/vnd.openxmlformats-package.core-properties+xml"), std::string::npos);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(PaneKind::DocumentProperties, c.fixture ? test::fixture_editor("plain.docx") : test::editor_of(test::para("a")));
        // The state is shared by all the cases, so the copy is dropped to make the pane read this
        // case's document.
        state<SettingsPanesState>().properties.reset();
        const std::vector<std::uint8_t> before = c.fixture ? fixture_bytes("plain.docx") : std::vector<std::uint8_t>{};
        // Drawing the pane fills the copy; without this frame the next line would dereference an
        // empty optional.
        frame();
        // The values are changed directly because the grid has no field for the page and word
        // counts.
        c.edit(state<SettingsPanesState>().properties->values);
        // Clears the changed mark first, so that unsaved parts found after the click can only come
        // from the click, even in the case where nothing was edited.
        editor_->mark_saved();
        ASSERT_TRUE(click_item("Save properties"));
        EXPECT_EQ(editor_->status_message(), kPropertiesSaved);
        EXPECT_TRUE(editor_->unsaved_parts());
        const auto reopened = test::check_saved_package(saved_bytes(*editor_), before, c.changed);
        ASSERT_TRUE(reopened);
        c.check(*reopened);
    }
}

TEST_F(PaneBody, ThePropertiesCopyOutlivesThePaneButNotReadAgainOrAnotherDocument) {
    open(PaneKind::DocumentProperties, test::fixture_editor("plain.docx"));
    frame();
    ASSERT_TRUE(type_into("##Title", "Unsaved", {"##properties"}));
    // A frame with a different pane shown proves that the typed title lives in the shared state
    // and not in the pane's widgets.
    shown_ = PaneKind::WordCount;
    frame();
    shown_ = PaneKind::DocumentProperties;
    frame();
    ASSERT_TRUE(state<SettingsPanesState>().properties);
    EXPECT_EQ(state<SettingsPanesState>().properties->values.title, "Unsaved");
    ASSERT_TRUE(click_item("Read again"));
    // "Read again" only drops the copy, after the grid has been drawn; it takes another frame to
    // read the properties from the document.
    frame();
    EXPECT_EQ(state<SettingsPanesState>().properties->values.title, "");

    // Leaves an unsaved title in the copy just before the document changes. The pane then sees a
    // different document id, releases the active field and reads a new copy.
    ASSERT_TRUE(type_into("##Title", "Meant for plain", {"##properties"}));
    open(PaneKind::DocumentProperties, test::fixture_editor("tables.docx"));
    frame();
    const std::string own_title = docx::properties(editor_->document().package).title;
    EXPECT_EQ(state<SettingsPanesState>().properties->values.title, own_title);
    // Saving straight after the switch is the case that would put the first document's title into
    // the second one.
    ASSERT_TRUE(click_item("Save properties"));
    EXPECT_EQ(docx::properties(editor_->document().package).title, own_title) << "no title of another document";
}

TEST_F(PaneBody, RestrictEditingEnforcesAndStopsEachChoice) {
    open(PaneKind::RestrictEditing, test::fixture_editor("plain.docx"));
    editor_->set_caret(test::body_place(0, 0), false);
    frame();
    // Nothing has been clicked: drawing the pane turns an empty choice into the value of the first
    // entry, the read-only one.
    EXPECT_EQ(state<SettingsPanesState>().protection_choice, "readOnly");

    ASSERT_TRUE(click_item("Tracked changes only"));
    ASSERT_TRUE(click_item("Yes, start enforcing protection"));
    // The whole element is compared, so this also shows that no password attribute is written.
    EXPECT_EQ(docx::setting_element(editor_->document().package, "w:documentProtection"),
              R"(<w:documentProtection w:edit="trackedChanges" w:enforcement="1"/>)");
    // This kind of protection lets edits through but turns tracking on, and stopping the
    // protection further down does not turn it off again.
    EXPECT_TRUE(editor_->tracking());
    EXPECT_FALSE(editor_->editing_blocked());
    ASSERT_TRUE(click_item("Stop protection"));
    EXPECT_EQ(editor_->enforced_protection(), docx::DocumentProtection::None);
    EXPECT_TRUE(editor_->tracking()) << "tracking stays on";

    // The state still holds "trackedChanges" from the first round, so the read-only kind has to be
    // picked explicitly.
    ASSERT_TRUE(click_item("No changes (read only)"));
    ASSERT_TRUE(click_item("Yes, start enforcing protection"));
    EXPECT_TRUE(editor_->editing_blocked());
    // The body is kept as XML so that a refused insertion can be shown to leave no trace at all,
    // not merely to return false.
    const std::string text = editor_->document().body.to_xml();
    EXPECT_FALSE(editor_->insert_text("typed"));
    EXPECT_EQ(editor_->document().body.to_xml(), text) << "typing is refused";
    // Only the settings part may differ, which also confirms that the refused typing did not reach
    // the body.
    const auto restricted =
        test::check_saved_package(saved_bytes(*editor_), fixture_bytes("plain.docx"), {"word/settings.xml"});
    ASSERT_TRUE(restricted);
    EXPECT_EQ(docx::document_protection(restricted->package), docx::DocumentProtection::ReadOnly);

    ASSERT_TRUE(click_item("Stop protection"));
    EXPECT_FALSE(editor_->editing_blocked());
    EXPECT_TRUE(editor_->insert_text("typed"));
}

// A restriction kept by a password offers no Stop button: the password is not checked here.
TEST_F(PaneBody, RestrictEditingKeptByAPasswordCannotBeStopped) {
    open(PaneKind::RestrictEditing,
         test::editor_of(test::para("a"), R"(<w:documentProtection w:edit="readOnly" w:enforcement="1" )"
                                          R"(w:cryptAlgorithmSid="14" w:hashValue="c2VjcmV0" w:saltValue="c2FsdA=="/>)"));
    frame();
    // The pane returns before it draws the button, so there is no item to click and click_item
    // reports false.
    EXPECT_FALSE(click_item("Stop protection"));
    EXPECT_TRUE(editor_->editing_blocked());
    // A password counts only when the protection is enforced and a hash has a value. Both w:hash
    // and w:hashValue are recognised; an empty hash, or a hash with enforcement "0", does not
    // count.
    const struct {
        std::string_view settings;
        bool password;
    } cases[] = {
        {R"(<w:documentProtection w:edit="forms" w:enforcement="1" w:hash="QUJD"/>)", true},
        {R"(<w:documentProtection w:edit="forms" w:enforcement="1" w:hashValue=""/>)", false},
        {R"(<w:documentProtection w:edit="forms" w:enforcement="0" w:hashValue="QUJD"/>)", false},
        {R"(<w:documentProtection w:edit="forms" w:enforcement="1"/>)", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            docx::enforced_protection_has_password(test::editor_of(test::para("a"), c.settings).document().package),
            c.password)
            << c.settings;
}

TEST(RestrictEditing, AnEnforcedValueIsReadAsWrittenAndOnlyWhenEnforced) {
    struct Case {
        std::string_view settings;
        std::optional<std::string> value;
    };
    // "on", "true" and "1" all switch enforcement on. A missing w:edit reads as "readOnly", while
    // an unknown value such as "other" comes back unchanged, which is why the pane can fall back
    // to showing the value itself.
    const Case cases[] = {
        {R"(<w:documentProtection w:edit="forms" w:enforcement="on"/>)", "forms"},
        {R"(<w:documentProtection w:edit="other" w:enforcement="1"/>)", "other"},
        {R"(<w:documentProtection w:enforcement="true"/>)", "readOnly"},
        {R"(<w:documentProtection w:edit="comments" w:enforcement="0"/>)", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const Editor editor = test::editor_of(test::para("a"), c.settings);
        EXPECT_EQ(docx::enforced_edit_value(editor.document().package), c.value);
    }
}

// A folder of files for the Recover pane, removed afterwards.
class RecoverFolder : public PaneBody {
protected:
    // Members are initialised before the constructor body runs, so folder_ already has its path
    // here.
    RecoverFolder() { fs::create_directories(folder_); }
    ~RecoverFolder() override { fs::remove_all(folder_); }

    // Writes a real document under the given name and dates it age seconds back, because the list
    // is ordered by write time.
    fs::path put(const std::string& name, std::chrono::seconds age) {
        const fs::path path = folder_ / name;
        // The stream is a temporary that closes at the end of this statement, so no late flush can
        // overwrite the time set next.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(plain_.data()),
                                                    static_cast<std::streamsize>(plain_.size()));
        fs::last_write_time(path, fs::file_time_type::clock::now() - age);
        return path;
    }

    // The process id keeps test processes that run at the same time out of each other's folders.
    const fs::path folder_ = fs::temp_directory_path() / ("voru-recover-" + std::to_string(::getpid()));
    const std::vector<std::uint8_t> plain_ = fixture_bytes("plain.docx");
};

TEST_F(RecoverFolder, ListsOnlyDocxCopiesNewestFirstUnderTheirDocumentsNames) {
    using namespace std::chrono_literals;
    // The names shown lose the "(AutoRecover n)" part, so this copy and the next both read
    // "Report.docx". Notes.docx, 600 seconds old, must come last.
    put("Report (AutoRecover 7).docx", 60s);
    put("Report (AutoRecover 9).docx", 10s);
    put("Notes.docx", 600s);
    // Neither this nor the next file is a copy: one has an upper-case ending, the other no name
    // before the dot. At one second old they would head the list if they were accepted.
    put("x.DOCX", 1s);
    put(".docx", 1s);
    // The folder and the link below have fitting names but are not regular files. The link is
    // judged as a link, not by the document it points to.
    fs::create_directory(folder_ / "folder.docx");
    fs::create_symlink(folder_ / "Notes.docx", folder_ / "link.docx");
    std::vector<std::string> names;
    for (const RecoveryCopy& copy : recovery_copies(folder_)) names.push_back(copy.document_name);
    EXPECT_EQ(names, (std::vector<std::string>{"Report.docx", "Report.docx", "Notes.docx"}));
    EXPECT_TRUE(recovery_copies(folder_ / "missing").empty());
}

TEST(RecoveryTime, IsLocalTimeWithTheMonthsName) {
    struct Case {
        int year, month, day, hour, minute;
        std::string_view text;
    };
    // The cases cover the turns of a twelve-hour clock: 15:07 becomes 3:07 PM, 0:05 becomes 12:05
    // AM and 12:30 stays 12:30 PM. Day and hour carry no leading zero.
    for (const Case& c : {Case{2025, 3, 5, 15, 7, "5 March 2025, 3:07 PM"}, Case{2024, 12, 31, 0, 5, "31 December 2024, 12:05 AM"},
                          Case{2026, 7, 14, 12, 30, "14 July 2026, 12:30 PM"}}) {
        std::tm local{};
        local.tm_min = c.minute;
        local.tm_hour = c.hour;
        local.tm_mday = c.day;
        // std::tm counts months from 0 and years from 1900.
        local.tm_mon = c.month - 1;
        local.tm_year = c.year - 1900;
        // A negative value lets mktime work out whether summer time applies, so the dates hold in
        // the time zone of whatever machine runs the test.
        local.tm_isdst = -1;
        const std::time_t seconds = std::mktime(&local);
        // The reverse of what recovery_time_text does: the seconds are moved from the 1970 epoch
        // to the 1601 one, then turned into units of 100 nanoseconds.
        const auto ticks = static_cast<std::uint64_t>(seconds + 11'644'473'600) * 10'000'000u;
        EXPECT_EQ(recovery_time_text(ticks), c.text);
    }
}

TEST_F(RecoverFolder, TheRecoverPaneOpensAndDeletesListedCopies) {
    using namespace std::chrono_literals;
    const fs::path newer = put("Report (AutoRecover 7).docx", 10s);
    const fs::path older = put("Notes.docx", 600s);
    open(PaneKind::Recover, test::fixture_editor("plain.docx"));
    // Set by hand because no shell runs in the test; without a folder the pane lists nothing.
    state<SettingsPanesState>().recovery_folder = folder_;
    frame();
    // The number is the row's index, pushed as an id by the pane. The newest copy is row 0.
    ASSERT_TRUE(click_item("Open", {0}));
    EXPECT_EQ(requests_.take_first<OpenRecoveredCopy>(), UiRequest(OpenRecoveredCopy{newer}))
        << "the shell opens it (FrameUpdate tests)";
    requests_.push(OpenRecoveredCopy{newer});  // still waiting for the shell
    ASSERT_TRUE(click_item("Open", {1}));
    EXPECT_EQ(requests_.take_first<OpenRecoveredCopy>(), UiRequest(OpenRecoveredCopy{older}))
        << "a later choice replaces one not yet opened";
    EXPECT_FALSE(requests_.holds<OpenRecoveredCopy>());

    // The older copy goes first, so the newer one is still row 0 for the second Delete.
    ASSERT_TRUE(click_item("Delete", {1}));
    EXPECT_FALSE(fs::exists(older));
    EXPECT_TRUE(fs::exists(newer));
    ASSERT_TRUE(click_item("Delete", {0}));
    EXPECT_FALSE(fs::exists(newer));
    frame();
    EXPECT_TRUE(recovery_copies(folder_).empty());
}

// A copy whose lock names a running process (this one included) is the copy of a
// document that program has open: the pane neither lists nor deletes it. A lock whose
// process has gone, or that names none, holds nothing, and goes with its copy.
TEST_F(RecoverFolder, TheRecoverPaneLeavesOutCopiesARunningProgramHolds) {
    // The first argument is the program's own name. The sleep is long so that the process is still
    // running when the locks are read.
    const std::array<std::string, 2> arguments = {"sleep", "60"};
    auto running = platform::ChildProcess::start("/bin/sleep", arguments);
    auto gone = platform::ChildProcess::start("/bin/sleep", arguments);
    ASSERT_TRUE(running && gone);
    // The object is kept after its process ends, because its process id is still needed for a lock
    // that names a process no longer running.
    gone->terminate();
    struct Case {
        std::string name;
        std::string lock;
        bool listed;
    };
    const std::vector<Case> cases = {
        {"Held (AutoRecover 1).docx", std::to_string(running->pid()), false},
        {"Mine (AutoRecover 2).docx", std::to_string(::getpid()), false},
        {"Left (AutoRecover 3).docx", std::to_string(gone->pid()), true},
        {"Odd (AutoRecover 4).docx", "not a process", true},
    };
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The ages grow by ten seconds a case, 10, 20, 30 and 40, so newest first is also the
        // order of the cases and expected needs no sorting.
        const fs::path copy = put(cases[i].name, std::chrono::seconds(10 * (i + 1)));
        std::ofstream(copy_lock_path(copy), std::ios::binary) << cases[i].lock;
        if (cases[i].listed) expected.push_back(cases[i].name);
    }
    // File names are compared, since the document names leave out the numbers.
    const auto listed = [&] {
        std::vector<std::string> names;
        for (const RecoveryCopy& copy : recovery_copies(folder_)) names.push_back(copy.path.filename().string());
        return names;
    };
    EXPECT_EQ(listed(), expected);

    open(PaneKind::Recover, test::fixture_editor("plain.docx"));
    state<SettingsPanesState>().recovery_folder = folder_;
    frame();
    // Deletes the top row until no Delete button is left. Here two clicks succeed and the third
    // finds nothing; the count keeps the loop finite should a copy refuse to go.
    for (std::size_t i = 0; i < cases.size() && click_item("Delete", {0}); ++i) {}
    EXPECT_TRUE(listed().empty());
    for (const Case& c : cases) {
        // A listed copy must be gone and a held one still there, so the two flags have to be
        // opposites. The same goes for the lock beside each copy.
        EXPECT_NE(fs::exists(folder_ / c.name), c.listed) << c.name;
        EXPECT_NE(fs::exists(copy_lock_path(folder_ / c.name)), c.listed) << c.name;
    }
}

}  // namespace
}  // namespace voru
