/*
 * Drives the App's open, new, save and close-question actions on real files and checks the file
 * bytes, the messages and the editor state left behind. The fixture gives each test a folder of
 * its own and puts ScriptedDialogs into the App; a test queues replies, calls an action, then
 * reads from the dialogs' record what was shown. Legacy .doc files go through a small shell script
 * standing in for the converter. The last test needs no App: it feeds view variables from a map to
 * a fresh editor.
 */
#include "docx/body/block_text.hpp"
#include "docx/package/package.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/shell/app/app.hpp"
#include "voru/shell/documents/open_document.hpp"
#include "voru/shell/documents/save_document.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/fsuid.h>
#include <unistd.h>
#include <vector>

namespace voru {
namespace {

namespace fs = std::filesystem;
using docx::test::read_test_file;

// A file that can't be opened yields an empty vector rather than an error.
std::vector<std::uint8_t> file_read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// line runs. use_converter relies on this, as its script is executed later. An existing file is
// overwritten.
void write_text(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class FileActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders. The remove_all below clears what an interrupted run with the same id
        // may have left.
        folder_ = fs::temp_directory_path() / ("voru_file_actions_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "tmp");
        // Conversions make their working folders here, so that a test sees what is left.
        const char* old = std::getenv("TMPDIR");
        // The value is copied because the setenv that follows may invalidate the pointer from
        // getenv. An empty optional records that the variable was not set, so that TearDown unsets
        // it instead of leaving it empty.
        old_tmpdir_ = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("TMPDIR", (folder_ / "tmp").c_str(), 1);
        auto dialogs = std::make_unique<platform::ScriptedDialogs>();
        // The plain pointer is taken before ownership moves to the App; afterwards it is the
        // fixture's way to script replies and read what was shown.
        dialogs_ = dialogs.get();
        app_.dialogs = std::move(dialogs);
    }

    void TearDown() override {
        if (old_tmpdir_)
            ::setenv("TMPDIR", old_tmpdir_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        // The read-only folder test takes away write permission, and without it the files inside
        // could not be removed.
        fs::permissions(folder_, fs::perms::owner_all);
        fs::remove_all(folder_);
    }

    // Whatever the name, the content is that of plain.docx. Tests choose the name to get a display
    // name or an extension, and a second call with the same name resets the file.
    fs::path fixture(const std::string& name) {
        const fs::path path = folder_ / name;
        const auto bytes = read_test_file("plain.docx");
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }

    // A converter script with the given shell body; it records its arguments.
    void use_converter(const std::string& body) {
        const fs::path script = folder_ / "soffice";
        // printf repeats its format for each argument, so the record holds one argument per line.
        // It is written before the body runs, which may shift the arguments away or exit.
        write_text(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + (folder_ / "arguments").string() + "'\n" + body);
        fs::permissions(script, fs::perms::owner_all);
        app_.doc_converter.find = [script] { return std::optional<fs::path>(script); };
    }

    // The folder starts out empty, so one entry is enough to show that a conversion did not clean
    // up.
    bool working_folders_left() const { return !fs::is_empty(folder_ / "tmp"); }

    // Needs an open editor whose body has at least one block; neither is checked here.
    std::string first_paragraph() const { return docx::block_text(*app_.editor->document().body.blocks[0]); }

    fs::path folder_;
    std::optional<std::string> old_tmpdir_;
    App app_;
    // Owned by app_.dialogs, so it is valid only while that member is not replaced.
    platform::ScriptedDialogs* dialogs_ = nullptr;
};

// Follows one edit through save, reopen, undo and redo, checking at each stage both the text and
// whether it counts as unsaved.
TEST_F(FileActionsTest, SavingAnEditRewritesOnlyTheMainTextAndUndoStillRestoresIt) {
    const fs::path path = fixture("plain.docx");
    const auto original = file_read_bytes(path);
    app_.open_document(path);
    ASSERT_TRUE(app_.editor) << app_.error_message.value_or("");
    EXPECT_EQ(app_.editor->display_name(), "plain.docx");
    EXPECT_EQ(app_.editor->path(), path.native());
    EXPECT_FALSE(has_unsaved_changes(*app_.editor));
    const std::string before = first_paragraph();

    ASSERT_TRUE(app_.editor->insert_text("New words "));
    EXPECT_TRUE(has_unsaved_changes(*app_.editor));
    ASSERT_TRUE(app_.save(false));
    // The document has a file and the write succeeds, so save must not reach the dialog.
    EXPECT_TRUE(dialogs_->shown.empty());
    EXPECT_EQ(app_.status_text, "Saved");
    EXPECT_FALSE(has_unsaved_changes(*app_.editor));

    const auto saved = file_read_bytes(path);
    const auto old_entries = docx::read_zip_directory(original);
    const auto new_entries = docx::read_zip_directory(saved);
    ASSERT_TRUE(old_entries && new_entries);
    // Equal counts, together with the lookup by name below, show that the save neither dropped nor
    // added an entry.
    ASSERT_EQ(old_entries->size(), new_entries->size());
    for (const docx::ZipEntry& entry : *old_entries) {
        const auto same = std::ranges::find(*new_entries, entry.name, &docx::ZipEntry::name);
        ASSERT_NE(same, new_entries->end()) << entry.name;
        const auto old_data = docx::test::stored_data(original, entry);
        const auto new_data = docx::test::stored_data(saved, *same);
        const bool identical = std::ranges::equal(old_data, new_data) && entry.crc32 == same->crc32;
        // The expectation works both ways: each other entry must keep its data and checksum, and
        // word/document.xml must differ, since an unchanged main text would mean the edit was not
        // written.
        EXPECT_EQ(identical, entry.name != "word/document.xml") << entry.name;
    }

    // Reopened, the file holds the words; undo in the open document takes them out again.
    App reopened;
    reopened.open_document(path);
    ASSERT_TRUE(reopened.editor);
    EXPECT_EQ(docx::block_text(*reopened.editor->document().body.blocks[0]), "New words " + before);
    // Undo goes back past the save. The text is the one first opened, but the file now holds the
    // new words, so the document counts as changed; redo returns to the saved text and clears that
    // again.
    app_.editor->undo();
    EXPECT_EQ(first_paragraph(), before);
    EXPECT_TRUE(has_unsaved_changes(*app_.editor));
    app_.editor->redo();
    EXPECT_FALSE(has_unsaved_changes(*app_.editor));
}

TEST_F(FileActionsTest, ASaveIntoAReadOnlyFolderKeepsTheOldFileAndTheChanges) {
    const fs::path path = fixture("plain.docx");
    const auto original = file_read_bytes(path);
    app_.open_document(path);
    ASSERT_TRUE(app_.editor);
    ASSERT_TRUE(app_.editor->insert_text("lost? "));
    // The folder is read-only for its owner; root is made that owner for the save.
    constexpr uid_t kOwner = 65534;
    // Root is not held back by permission bits, so under root the save would succeed and the test
    // would prove nothing. The folder and the file are therefore given to an ordinary user id.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(folder_.c_str(), kOwner, kOwner), 0);
        ASSERT_EQ(::chown(path.c_str(), kOwner, kOwner), 0);
    }
    // Leaves reading and entering allowed but no creating or renaming inside the folder. The
    // file's own mode is not touched, unlike in the next test.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Changes only the identity used for file access, and drops root's override of permissions
    // with it. It is set back right after the save, so that the checks and TearDown run as root
    // again.
    if (root) ::setfsuid(kOwner);
    // After the failed write, save goes on to the save dialog, for which no reply is scripted. The
    // sentence from the failed write has to outlast that.
    const bool saved = app_.save(false);
    if (root) ::setfsuid(0);

    EXPECT_FALSE(saved);
    EXPECT_EQ(app_.error_message, "Could not save plain.docx: Permission denied.");
    EXPECT_EQ(file_read_bytes(path), original);
    EXPECT_TRUE(has_unsaved_changes(*app_.editor));
    // write_document sets "Saved" only once the bytes are written, so a failure must leave the
    // status text alone.
    EXPECT_EQ(app_.status_text, "");
    EXPECT_EQ(app_.editor->path(), path.native());
}

// A read-only file: the save says why in the error slot and offers the save dialog at
// once; a name chosen there gets the document, and a cancelled dialog keeps the sentence.
TEST_F(FileActionsTest, ASaveToAReadOnlyFileSaysWhyAndOffersAnotherName) {
    const fs::path path = fixture("plain.docx");
    const auto original = file_read_bytes(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    app_.open_document(path);
    ASSERT_TRUE(app_.editor);
    ASSERT_TRUE(app_.editor->insert_text("kept "));
    const std::string sentence = "Could not save plain.docx: the file is read-only.";

    // An empty reply stands for a dialog closed without a choice.
    dialogs_->replies = {std::nullopt};
    EXPECT_FALSE(app_.save(false));
    EXPECT_EQ(app_.error_message, sentence);
    ASSERT_EQ(dialogs_->shown.size(), 1U);
    EXPECT_EQ(dialogs_->shown[0].kind, "save");
    EXPECT_EQ(dialogs_->shown[0].proposal.file_name, "plain.docx");
    EXPECT_TRUE(has_unsaved_changes(*app_.editor));

    // Closing asks first; its "Save" fails the same way and the document stays open.
    dialogs_->replies = {"Save", std::nullopt};
    // The replies are used in order: "Save" answers the question, then the empty one cancels the
    // save dialog that follows the failed write. settle_unsaved_answer passes on save's false, so
    // closing may not go ahead.
    EXPECT_FALSE(app_.ask_to_save_changes());
    EXPECT_EQ(app_.error_message, sentence);

    const fs::path elsewhere = folder_ / "copy.docx";
    // One reply is enough, because the first attempt on the read-only file fails without a dialog
    // and only the second attempt asks for a path.
    dialogs_->replies = {elsewhere.string()};
    EXPECT_TRUE(app_.save(false));
    // The failed first attempt set the sentence during this same call; the successful write to the
    // chosen path has to clear it.
    EXPECT_EQ(app_.error_message, std::nullopt);
    EXPECT_EQ(app_.editor->path(), elsewhere.native());
    EXPECT_FALSE(has_unsaved_changes(*app_.editor));
    EXPECT_EQ(file_read_bytes(path), original);
    App reopened;
    reopened.open_document(elsewhere);
    ASSERT_TRUE(reopened.editor);
    EXPECT_TRUE(docx::block_text(*reopened.editor->document().body.blocks[0]).starts_with("kept "));
}

TEST_F(FileActionsTest, TheUnsavedChangesQuestion) {
    // go_on is what ask_to_save_changes returns, that is, whether the waiting action may proceed.
    // written covers two effects at once: the file's bytes changed and the document no longer
    // counts as unsaved.
    struct Case {
        std::optional<std::string> reply;
        bool go_on;
        bool written;
    };
    // Labels are compared exactly, so "save" in lower case matches no answer and is treated as
    // Cancel, just like a closed box. "Don't save" is the one case that goes on without writing.
    const Case cases[] = {
        {"Cancel", false, false},
        {std::nullopt, false, false},  // the box closed another way
        {"save", false, false},  // no button has that label
        {"Don't save", true, false},
        {"Save", true, true},
    };
    const fs::path path = fixture("Report.docx");
    for (const Case& c : cases) {
        const auto original = file_read_bytes(path);
        // Opening the file again starts each round from the text on disk, without the "x" that the
        // round before may have left unsaved.
        app_.open_document(path);
        ASSERT_TRUE(app_.editor);
        dialogs_->shown.clear();
        EXPECT_TRUE(app_.ask_to_save_changes()) << "no question without changes";
        EXPECT_TRUE(dialogs_->shown.empty());

        ASSERT_TRUE(app_.editor->insert_text("x"));
        dialogs_->replies = {c.reply};
        EXPECT_EQ(app_.ask_to_save_changes(), c.go_on) << c.reply.value_or("closed");
        ASSERT_EQ(dialogs_->shown.size(), 1U);
        const auto& box = dialogs_->shown[0];
        EXPECT_EQ(box.title, "Vorlan Voru");
        EXPECT_EQ(box.text, "Save the changes to Report.docx?");
        EXPECT_EQ(box.buttons, (std::vector<std::string>{"Save", "Don't save", "Cancel"}));
        EXPECT_EQ(file_read_bytes(path) != original, c.written);
        // After "Don't save" the document still counts as changed: decline_saving only notes the
        // document's id and revision and marks nothing as saved.
        EXPECT_EQ(has_unsaved_changes(*app_.editor), !c.written);
    }
    // Save on a document without a path asks for one; cancelling it keeps the document.
    app_.new_document();
    ASSERT_TRUE(app_.editor->insert_text("x"));
    dialogs_->replies = {"Save", std::nullopt};
    EXPECT_FALSE(app_.ask_to_save_changes());
    // The question was shown first and the save dialog second, so the last entry is the one to
    // look at.
    EXPECT_EQ(dialogs_->shown.back().kind, "save");
}

TEST_F(FileActionsTest, SaveAsProposesTheNameAndFolderAndSwitchesToTheNewFile) {
    const fs::path path = fixture("Report.docx");
    app_.open_document(path);
    ASSERT_TRUE(app_.editor);
    struct Case {
        std::string name;
        std::string proposed;
    };
    // Only "Notes" gains an extension. "Report.dotx" is kept because a template's extension is
    // also one the program opens.
    const Case cases[] = {{"Report.docx", "Report.docx"}, {"Notes", "Notes.docx"}, {"Report.dotx", "Report.dotx"}};
    for (const Case& c : cases) {
        // Renaming changes the display name but not the path, so the proposed folder below is
        // still that of Report.docx while the proposed name follows the new one.
        app_.editor->rename_document(c.name);
        dialogs_->replies = {std::nullopt};
        EXPECT_FALSE(app_.save(true));
        const auto& dialog = dialogs_->shown.back();
        EXPECT_EQ(dialog.proposal.file_name, c.proposed);
        EXPECT_EQ(dialog.proposal.folder, folder_);
        EXPECT_EQ(dialog.filter.name, "Voru document");
        EXPECT_EQ(dialog.filter.extensions, (std::vector<std::string>{"docx", "docm", "dotx", "dotm", "doc"}));
    }
    const auto original = file_read_bytes(path);
    const fs::path copy = folder_ / "Copy.docx";
    dialogs_->replies = {copy.string()};
    // With save_as set, the document's own file is passed over although it could be written. The
    // editor then takes both path and name from the chosen target, replacing the "Report.dotx"
    // left by the loop.
    ASSERT_TRUE(app_.save(true));
    EXPECT_EQ(app_.editor->path(), copy.native());
    EXPECT_EQ(app_.editor->display_name(), "Copy.docx");
    EXPECT_EQ(file_read_bytes(path), original);
    EXPECT_TRUE(fs::exists(copy));

    // A new document has no folder of its own: the dialog starts in the Documents folder.
    const char* home = std::getenv("HOME");
    // Copied for the same reason as TMPDIR in SetUp. HOME has to be changed for real, because the
    // save dialog's proposal looks it up through environment_variable and not through a lookup the
    // test could pass in.
    const std::optional<std::string> old_home = home ? std::optional<std::string>(home) : std::nullopt;
    fs::create_directories(folder_ / "home" / "Documents");
    ::setenv("HOME", (folder_ / "home").c_str(), 1);
    app_.new_document();
    dialogs_->replies = {std::nullopt};
    EXPECT_FALSE(app_.save(false));
    // The environment belongs to the whole process, so HOME is put back before the checks and
    // later tests see the old value.
    if (old_home)
        ::setenv("HOME", old_home->c_str(), 1);
    else
        ::unsetenv("HOME");
    EXPECT_EQ(dialogs_->shown.back().proposal.folder, folder_ / "home" / "Documents");
    EXPECT_EQ(dialogs_->shown.back().proposal.file_name, "Document1.docx");
}

// A template opens as a new document based on it: unnamed, without a file of its own, its
// main text typed as a document's; the template file stays as it was.
TEST_F(FileActionsTest, ATemplateOpensAsANewDocumentBasedOnIt) {
    struct Case {
        const char* file;
        const char* template_type;
        const char* document_type;
        const char* name;
    };
    // The upper-case extension shows that letter case is ignored. The macro-enabled template must
    // become a macro-enabled document, which also gives the new name its docm extension.
    const Case cases[] = {
        {"Report.dotx", "wordprocessingml.template.main+xml", "wordprocessingml.document.main+xml", "Document1.docx"},
        {"Macros.DOTM", "ms-word.template.macroEnabledTemplate.main+xml", "ms-word.document.macroEnabled.main+xml",
         "Document1.docm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The template is made from plain.docx by swapping the main text's content type and
        // nothing else, so what the test sees can't come from any other difference in the package.
        auto package = docx::Package::from_bytes(read_test_file("plain.docx"));
        ASSERT_TRUE(package);
        std::string types = *package->read_part_text("[Content_Types].xml");
        const std::size_t at = types.find("wordprocessingml.document.main+xml");
        ASSERT_NE(at, std::string::npos);
        types.replace(at, std::string_view("wordprocessingml.document.main+xml").size(), c.template_type);
        package->set_part_text("[Content_Types].xml", types);
        const fs::path path = folder_ / c.file;
        const auto bytes = package->write_zip();
        ASSERT_TRUE(bytes);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), bytes->size());

        app_.open_document(path);
        ASSERT_TRUE(app_.editor) << app_.error_message.value_or("");
        EXPECT_EQ(app_.editor->path(), std::nullopt);
        EXPECT_EQ(app_.editor->display_name(), c.name);
        EXPECT_FALSE(has_unsaved_changes(*app_.editor));
        // The reference is the same template package opened directly as an editor, so the retyping
        // must not have altered the text.
        EXPECT_EQ(first_paragraph(),
                  docx::block_text(*Editor::open(*bytes, std::nullopt, "x")->document().body.blocks[0]));
        const std::string opened_types = *app_.editor->document().package.read_part_text("[Content_Types].xml");
        EXPECT_TRUE(opened_types.contains(c.document_type)) << opened_types;
        // Finding the document type is not enough: a leftover template type would mean that it was
        // added beside the old one instead of replacing it.
        EXPECT_FALSE(opened_types.contains(c.template_type)) << opened_types;
        EXPECT_EQ(file_read_bytes(path), *bytes);
        // Save asks for a name.
        dialogs_->replies = {std::nullopt};
        EXPECT_FALSE(app_.save(false));
        EXPECT_EQ(dialogs_->shown.back().kind, "save");
        EXPECT_EQ(dialogs_->shown.back().proposal.file_name, c.name);
    }
}

TEST_F(FileActionsTest, AFileThatCannotBeOpenedLeavesTheOpenDocument) {
    app_.open_document(fixture("plain.docx"));
    ASSERT_TRUE(app_.editor);
    // An unchanged id shows that the editor is still the same document, which comparing names
    // alone could not.
    const auto id = app_.editor->document_id();
    app_.status_text = "kept";
    write_text(folder_ / "text.docx", "not a package");
    // The first file was never created and the second exists but is no package, so the two cases
    // fail at different stages and give different sentences.
    const std::pair<fs::path, std::string> cases[] = {
        {folder_ / "a.docx", "a.docx could not be opened. No such file or directory"},
        {folder_ / "text.docx", "text.docx could not be opened. This is not a Voru document (.docx)."},
    };
    for (const auto& [path, message] : cases) {
        app_.open_document(path);
        EXPECT_EQ(app_.error_message, message);
        EXPECT_EQ(app_.editor->document_id(), id);
        EXPECT_EQ(app_.status_text, "kept");
    }
    // A successful open clears the message.
    app_.open_document(fixture("other.docx"));
    EXPECT_EQ(app_.error_message, std::nullopt);
    EXPECT_EQ(app_.status_text, "");
    EXPECT_EQ(app_.editor->display_name(), "other.docx");
}

TEST_F(FileActionsTest, NewDocumentsAreAlwaysDocument1WithoutAPath) {
    app_.error_message = "earlier";
    // Two rounds, because the name must not count up to Document2 when another new document is
    // made.
    for (int i = 0; i < 2; ++i) {
        app_.new_document();
        ASSERT_TRUE(app_.editor);
        EXPECT_EQ(app_.editor->display_name(), "Document1.docx");
        EXPECT_EQ(app_.editor->path(), std::nullopt);
    }
    // Making a new document leaves an earlier error message standing, whereas a successful open
    // clears it.
    EXPECT_EQ(app_.error_message, "earlier");
}

TEST_F(FileActionsTest, OpenWithDialogOpensTheChosenFileAndCancelDoesNothing) {
    const fs::path path = fixture("plain.docx");
    // Both replies are queued at once: the first call cancels and the second picks the file.
    dialogs_->replies = {std::nullopt, path.string()};
    app_.open_with_dialog();
    EXPECT_FALSE(app_.editor);
    app_.open_with_dialog();
    ASSERT_TRUE(app_.editor);
    EXPECT_EQ(app_.editor->path(), path.native());
    EXPECT_EQ(dialogs_->shown[0].filter.name, "Voru document");
}

TEST(LegacyDoc, TheExtensionChoosesTheConversion) {
    // The false cases follow the rules of std::filesystem: ".doc" is a name without an extension,
    // ".." has none either, and a trailing slash leaves the file name empty. "..doc" does count,
    // since its last dot is not the first character.
    const std::pair<const char*, bool> cases[] = {
        {"Report.DOC", true}, {"/a/b.c.doc", true}, {"..doc", true},  {"report.docx", false},
        {"notes", false},     {"/a/.doc", false},   {"/a/..", false}, {"/a.doc/", false},
    };
    for (const auto& [path, conversion] : cases) EXPECT_EQ(is_legacy_doc(path), conversion) << path;
    // The folder is dropped and the extension replaced whatever its case.
    EXPECT_EQ(converted_document_name("/a/Report.DOC"), "Report.docx");
}

TEST_F(FileActionsTest, AConvertedDocOpensAsAnUnsavedCopy) {
    const fs::path doc = folder_ / "Report.DOC";
    write_text(doc, "legacy");
    // The converter writes "{stem}.docx" into the folder after --outdir.
    use_converter("while [ \"$1\" != --outdir ]; do shift; done\ncp '" + fixture("plain.docx").string() +
                  "' \"$2/Report.docx\"\n");
    app_.open_document(doc);
    ASSERT_TRUE(app_.editor) << app_.error_message.value_or("");
    EXPECT_EQ(app_.editor->display_name(), "Report.docx");
    EXPECT_EQ(app_.editor->path(), std::nullopt);
    EXPECT_EQ(app_.status_text, "Opened as a .docx copy. Save it to keep it.");
    EXPECT_FALSE(working_folders_left());

    std::ifstream recorded(folder_ / "arguments");
    std::vector<std::string> arguments;
    for (std::string line; std::getline(recorded, line);) arguments.push_back(line);
    // Seven lines: the profile setting, --headless, --convert-to, docx, --outdir, the output
    // folder and the source file. The output folder at index 5 is not compared; the script depends
    // on it, since it copies its result there.
    ASSERT_EQ(arguments.size(), 7U);
    EXPECT_TRUE(
        arguments[0].starts_with("-env:UserInstallation=file://" + (folder_ / "tmp").string() + "/vorlan-word-doc-"))
        << arguments[0];
    EXPECT_EQ(std::vector(arguments.begin() + 1, arguments.begin() + 4),
              (std::vector<std::string>{"--headless", "--convert-to", "docx"}));
    EXPECT_EQ(arguments[4], "--outdir");
    EXPECT_EQ(arguments[6], doc.string());
}

TEST_F(FileActionsTest, ADocThatCannotBeConvertedGivesASentenceAndLeavesNothingBehind) {
    // The name of the file comes first in each sentence, followed by the reason.
    const std::string cannot_convert = std::string("Report.doc could not be opened. ") + kConversionFailedMessage;
    struct Case {
        std::optional<std::string> converter;  // none: no converter on this computer
        std::string message;
    };
    // The second and third converters differ only in exit status: failing is reported, and so is
    // claiming success without leaving a file. In the last one, exec makes sleep take the shell's
    // place, so stopping the process stops the sleep itself and leaves no child.
    const Case cases[] = {
        {std::nullopt, std::string("Report.doc could not be opened. ") + kNoConverterMessage},
        {"exit 1\n", cannot_convert},
        {"exit 0\n", cannot_convert},  // no output file
        {"exec sleep 30\n", cannot_convert},  // stopped at the time limit
    };
    const fs::path doc = folder_ / "Report.doc";
    write_text(doc, "legacy");
    app_.doc_converter.time_limit = std::chrono::milliseconds(1000);
    for (const Case& c : cases) {
        if (c.converter)
            use_converter(*c.converter);
        else
            app_.doc_converter.find = [] { return std::optional<fs::path>(); };
        const auto started = std::chrono::steady_clock::now();
        app_.open_document(doc);
        // The bound lies between the one-second limit and the thirty-second sleep, so it holds
        // only when the converter is stopped and not waited for, with room for a slow machine.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        EXPECT_EQ(app_.error_message, c.message);
        EXPECT_FALSE(app_.editor);
        EXPECT_FALSE(working_folders_left());
    }
}

TEST(ViewVariables, TheEnvironmentSetsTheNewDocumentsView) {
    // Each case pairs the variables that are set with a check on what they did to the editor, the
    // view settings and the side pane.
    struct Case {
        std::map<std::string, std::string> variables;
        std::function<void(const Editor&, const ViewSettings&, std::optional<PaneKind>)> check;
    };
    // Five paragraphs, so blocks 0 to 4, with text only in block 3.
    const std::string paragraphs = "<w:p/><w:p/><w:p/><w:p><w:r><w:t>four</w:t></w:r></w:p><w:p/>";
    const Place start{std::nullopt, {0, 0}};
    const Case cases[] = {
        {{},
         [&](const Editor& e, const ViewSettings& v, std::optional<PaneKind> pane) {
             EXPECT_EQ(e.selection(), (Selection{start, start}));
             // The pane was set before the call, so this shows that an unset variable leaves the
             // existing choice alone.
             EXPECT_EQ(pane, PaneKind::HeaderAndFooter);
             EXPECT_EQ(v.zoom, 1.0f);
             EXPECT_FALSE(v.ruler || v.split_view || v.scroll_to_caret);
         }},
        {{{"VORLAN_VORU_CARET", "+3"}, {"VORLAN_VORU_ZOOM", "150"}, {"VORLAN_VORU_ACROSS", "2"}},
         [](const Editor& e, const ViewSettings& v, std::optional<PaneKind>) {
             // The caret value counts from zero: "+3" lands in block 3, the paragraph that reads
             // "four".
             const Place three{std::nullopt, {3, 0}};
             EXPECT_EQ(e.selection(), (Selection{three, three}));
             EXPECT_TRUE(v.scroll_to_caret);
             EXPECT_EQ(v.zoom, 1.5f);
             EXPECT_EQ(v.pages_across, 2U);
         }},
        {{{"VORLAN_VORU_CARET", "99"}},
         [](const Editor& e, const ViewSettings&, std::optional<PaneKind>) {
             // 99 lies beyond the text and is held to the last block, 4.
             EXPECT_EQ(e.selection()->focus.pos.block, 4U);
         }},
        {{{"VORLAN_VORU_CARET", "-3"}, {"VORLAN_VORU_ACROSS", "3a"}, {"VORLAN_VORU_ZOOM", "nan"}},
         [&](const Editor& e, const ViewSettings& v, std::optional<PaneKind>) {
             EXPECT_EQ(e.selection(), (Selection{start, start}));
             // "3a" is refused as a whole and not read as 3, so the default of one page stays.
             // "nan" likewise leaves the zoom at 1.
             EXPECT_EQ(v.pages_across, 1U);
             EXPECT_EQ(v.zoom, 1.0f);
         }},
        {{{"VORLAN_VORU_CARET", ""}},
         [](const Editor&, const ViewSettings& v, std::optional<PaneKind>) { EXPECT_FALSE(v.scroll_to_caret); }},
        {{{"VORLAN_VORU_CARET", "+"}},
         [](const Editor&, const ViewSettings& v, std::optional<PaneKind>) { EXPECT_FALSE(v.scroll_to_caret); }},
        {{{"VORLAN_VORU_VIEW", "Web"}, {"VORLAN_VORU_PANEL", "Styles"}},
         [](const Editor&, const ViewSettings& v, std::optional<PaneKind> pane) {
             // Unknown names are ignored: the view stays at print layout and the pane at the one
             // set before.
             EXPECT_EQ(v.view_mode, ViewMode::PrintLayout);
             EXPECT_EQ(pane, PaneKind::HeaderAndFooter);
         }},
        {{{"VORLAN_VORU_VIEW", "draft"},
          {"VORLAN_VORU_PANEL", "borders"},
          {"VORLAN_VORU_RULER", ""},
          {"VORLAN_VORU_SPLIT", "no"}},
         [](const Editor&, const ViewSettings& v, std::optional<PaneKind> pane) {
             EXPECT_EQ(v.view_mode, ViewMode::Draft);
             EXPECT_EQ(pane, PaneKind::BordersAndShading);
             // For these two switches being set is what counts, not the value: an empty ruler
             // variable and a split variable of "no" both turn the feature on.
             EXPECT_TRUE(v.ruler && v.split_view);
         }},
        {{{"VORLAN_VORU_VIEW", "reader"}, {"VORLAN_VORU_PANEL", "list"}},
         [](const Editor&, const ViewSettings& v, std::optional<PaneKind> pane) {
             // Stops this check before the optional is dereferenced. It returns from the lambda
             // only, so the remaining cases still run.
             ASSERT_TRUE(v.reading_room);
             EXPECT_EQ(v.reading_room->column_width, 520.0f);
             EXPECT_EQ(v.reading_room->first_setting, 1);
             EXPECT_EQ(v.reading_room->second_setting, 3);
             EXPECT_TRUE(v.reading_room->wide_text_spacing);
             EXPECT_EQ(pane, PaneKind::CustomiseList);
         }},
    };
    for (const Case& c : cases) {
        // Editor, view and pane are made anew for each case, so that no caret, zoom or pane
        // carries over.
        Editor editor = test::editor_of(paragraphs);
        ViewSettings view;
        std::optional<PaneKind> pane = PaneKind::HeaderAndFooter;
        apply_view_variables(editor, view, pane, [&](const char* name) -> std::optional<std::string> {
            const auto found = c.variables.find(name);
            // Keeps a variable that is missing apart from one set to an empty string, a difference
            // the ruler case depends on.
            return found == c.variables.end() ? std::nullopt : std::optional(found->second);
        });
        c.check(editor, view, pane);
    }
}

}  // namespace
}  // namespace voru
