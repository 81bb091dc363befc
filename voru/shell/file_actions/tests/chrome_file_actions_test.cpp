// The file actions as the document's chrome carries them out, end to end on copies of
// the fixture documents, with the dialogs answering from a script.

#include "docx/body/block_text.hpp"
#include "platform/snapshot.hpp"
#include "voru/editor/review/change_review.hpp"
#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/export/export_drawing.hpp"
#include "voru/shell/app/action_support.hpp"
#include "voru/shell/file_actions/export_page_png.hpp"
#include "voru/shell/file_actions/insert_picture.hpp"
#include "voru/shell/documents/save_document.hpp"
#include "voru/shell/tests/app_frames.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <unistd.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace voru {
namespace {

namespace fs = std::filesystem;
using test::Frames;

// Drives the file actions through the app's frames: a fixture test works in a folder of its own,
// queues dialog replies with a request, runs a frame, then checks the app's messages, the files on
// disk and the calls to the launcher. Replies are queued in the order the dialogs appear. Other
// tests call insert_picture_at_caret, page_index_of_block and file_stem directly on input made in
// place. Saved documents are read back as bytes and opened anew, so those checks rest on what was
// written and not on the editor's memory.
std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PNG file of a grey picture of this pixel size.
std::vector<std::uint8_t> png_of(int width, int height) {
    platform::RgbaImage image{.width = width, .height = height, .pixels = {}};
    // Four bytes a pixel, all 0x80, so the alpha is half too; a 200 by 100 picture takes 80000
    // bytes.
    image.pixels.assign(std::size_t(width) * std::size_t(height) * 4, 0x80);
    return *platform::encode_image("picture.png", image);
}

// Runs a program with its output discarded; its exit code.
int run_quietly(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

std::string body_xml(const Editor& editor) { return editor.document().body.to_xml(); }

class ChromeFileActions : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        folder_ = fs::temp_directory_path() / ("voru_chrome_actions_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left under the same name, since copy_file fails when
        // its target exists.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // A test may take write permission from a folder, and an ordinary user cannot delete the
        // entries of such a folder. The owner's rights are therefore given back before remove_all.
        for (const auto& entry : fs::recursive_directory_iterator(folder_))
            if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }

    // A copy of a fixture document in the test's folder.
    fs::path copy_of(const std::string& fixture, const std::string& name) {
        const fs::path path = folder_ / name;
        fs::copy_file(fs::path(test::fixture_folder()) / fixture, path);
        return path;
    }

    // Opens the file and puts the caret at the start of block `block`.
    void open(const fs::path& path, std::size_t block = 0) {
        frames_.app.open_document(path);
        // Stops here with the app's own message as the reason, before the empty editor would be
        // used for the caret.
        ASSERT_TRUE(frames_.app.editor) << frames_.app.error_message.value_or("");
        frames_.app.editor->set_caret(test::body_place(block, 0), false);
    }

    // Queues the request with these dialog replies and runs the frames that carry it out.
    void request(UiRequest request, std::vector<std::optional<std::string>> replies = {}) {
        // The replies must be in place before the frame runs, because the dialogs are answered
        // within it. An empty optional stands for a cancelled dialog.
        for (auto& reply : replies) frames_.dialogs->replies.push_back(std::move(reply));
        frames_.app.requests.push(request);
        frames_.frame();
    }

    Frames frames_;
    fs::path folder_;
};

TEST_F(ChromeFileActions, APictureGoesInAtTheCaretShowsOnThePageAndSurvivesSavingAndReopening) {
    const fs::path path = copy_of("plain.docx", "report.docx");
    const fs::path picture = folder_ / "picture.png";
    const std::vector<std::uint8_t> png = png_of(200, 100);
    std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // Block 1 rather than the first, so a picture put at the start of the document instead of at
    // the caret would be noticed.
    open(path, 1);
    request(FileAction::InsertPicture, {picture.string()});
    App& app = frames_.app;
    EXPECT_EQ(app.error_message, std::nullopt);
    EXPECT_EQ(frames_.dialogs->shown.back().filter.name, "Picture");
    const std::string xml = body_xml(*app.editor);
    // The extent is in EMU, 914400 to the inch. At 96 pixels to the inch a pixel is 9525, so 200
    // by 100 pixels give 1905000 by 952500.
    EXPECT_NE(xml.find(R"(<wp:extent cx="1905000" cy="952500"/>)"), std::string::npos);
    // The picture takes up one caret position: the caret was at offset 0 of block 1 and now stands
    // just behind the picture at 1.
    EXPECT_EQ(app.editor->selection()->focus, test::body_place(1, 1));
    // The whole insertion is a single undo step.
    EXPECT_EQ(app.editor->undo_stack().size(), 1U);

    request(FileAction::Save);
    ASSERT_EQ(app.status_text, "Saved");
    // Opens the file from disk again, so the picture has to have reached the saved package to be
    // found.
    auto reopened = Editor::open(read_bytes(path), path.string(), "report.docx");
    ASSERT_TRUE(reopened);
    EXPECT_NE(body_xml(*reopened).find("<pic:pic"), std::string::npos);
    LayoutSession session(frames_.context.text());
    const PaintList pages = paint_document_for_export(session, reopened->document(), 99, 0, MarkupMode::AllMarkup);
    std::size_t images = 0;
    for (const PaintPage& page : pages)
        for (const PaintItem& item : page.items)
            if (const PaintImage* image = std::get_if<PaintImage>(&item.kind)) {
                ++images;
                EXPECT_NEAR(image->width, 150, 0.5);  // 200 pixels at 96 to the inch, in points
            }
    EXPECT_EQ(images, 1U);
}

TEST(InsertPicture, APictureWiderThanTheTextIsNarrowedToItKeepingItsShape) {
    // A section of 450 points of text width: 12000 twips less two 1500-twip margins.
    const std::string section =
        R"(<w:sectPr><w:pgSz w:w="12000" w:h="16838"/><w:pgMar w:top="1440" w:right="1500" w:bottom="1440" w:left="1500"/></w:sectPr>)";
    struct Case {
        int width, height;
        const char* extent;
    };
    // The text width of 450 points is 5715000 EMU, at 12700 to the point. 1000 pixels would be 750
    // points, so the first picture is cut to 450 and its height follows at half the width,
    // 2857500. 200 pixels are 150 points, which fit, so the second keeps its natural size.
    const Case cases[] = {
        {1000, 500, R"(<wp:extent cx="5715000" cy="2857500"/>)"},
        {200, 100, R"(<wp:extent cx="1905000" cy="952500"/>)"},
    };
    for (const Case& c : cases) {
        Editor editor = test::editor_of(test::para("One two") + section);
        // Offsets 4 to 7 cover "two", which the picture is to replace.
        test::select(editor, test::body_place(0, 4), test::body_place(0, 7));
        ASSERT_TRUE(insert_picture_at_caret(editor, png_of(c.width, c.height)));
        const std::string xml = body_xml(editor);
        EXPECT_NE(xml.find(c.extent), std::string::npos) << c.width;
        // The selection was replaced.
        EXPECT_EQ(docx::block_text(*editor.document().body.blocks[0]).find("two"), std::string::npos);
        // One undo has to take back both the picture and the removal of the selected word.
        editor.undo();
        EXPECT_EQ(test::texts(editor)[0], "One two");
    }
}

TEST(InsertPicture, RefusalsAreSentencesAndChangeNothing) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool caret;
        const char* sentence;
    };
    // Each case breaks one condition only: the first has a caret but no picture, the second a
    // valid picture but no caret. The sentence therefore shows which check refused.
    const Case cases[] = {
        {"text is no picture", {'h', 'e', 'l', 'l', 'o'}, true, "Choose a PNG, JPEG, GIF or BMP picture."},
        {"no caret", png_of(2, 2), false, "Put the caret where the picture goes first."},
    };
    for (const Case& c : cases) {
        Editor editor = test::editor_of(test::para("Text"));
        if (c.caret) editor.set_caret(test::body_place(0, 2), false);
        else
            editor.clear_selection();
        const std::string before = body_xml(editor);
        // The part names are compared as well as the body, because a picture part added before the
        // refusal would not show in the body's XML.
        const auto parts = editor.document().package.names();
        const auto inserted = insert_picture_at_caret(editor, c.bytes);
        ASSERT_FALSE(inserted) << c.name;
        EXPECT_EQ(inserted.error(), c.sentence);
        EXPECT_EQ(body_xml(editor), before) << c.name;
        EXPECT_EQ(editor.document().package.names(), parts) << c.name;
        EXPECT_TRUE(editor.undo_stack().empty()) << c.name;
    }
}

TEST_F(ChromeFileActions, AFileThatIsNotAPictureIsRefusedInTheErrorMessage) {
    const fs::path path = copy_of("plain.docx", "report.docx");
    // The name ends in .png but the content is plain text, so the refusal has to come from the
    // bytes and not from the extension.
    const fs::path text = folder_ / "notes.png";
    std::ofstream(text) << "not a picture";
    open(path);
    const std::string before = body_xml(*frames_.app.editor);
    request(FileAction::InsertPicture, {text.string()});
    EXPECT_EQ(frames_.app.error_message, "Choose a PNG, JPEG, GIF or BMP picture.");
    EXPECT_EQ(body_xml(*frames_.app.editor), before);
    EXPECT_FALSE(has_unsaved_changes(*frames_.app.editor));
}

TEST_F(ChromeFileActions, SaveAsTemplateWritesATemplateAndLeavesTheDocumentAsItWas) {
    const fs::path path = copy_of("plain.docx", "Report.docx");
    open(path);
    App& app = frames_.app;
    // An unsaved edit serves two checks: the template must contain it, and the document must still
    // count as unsaved afterwards.
    ASSERT_TRUE(app.editor->insert_text("Draft "));
    const fs::path target = folder_ / "Report.dotx";
    request(FileAction::SaveAsTemplate, {target.string()});
    // The proposal comes from the display name with its extension exchanged: "Report.docx" becomes
    // "Report.dotx".
    EXPECT_EQ(frames_.dialogs->shown.back().proposal.file_name, "Report.dotx");
    EXPECT_EQ(app.status_text, "Saved Report.dotx as a template.");
    EXPECT_EQ(app.editor->display_name(), "Report.docx");
    EXPECT_EQ(app.editor->path(), path.string());
    EXPECT_TRUE(has_unsaved_changes(*app.editor));

    auto reopened = Editor::open(read_bytes(target), target.string(), "Report.dotx");
    ASSERT_TRUE(reopened);
    const std::string types = *reopened->document().package.read_part_text("[Content_Types].xml");
    // The template type must be there and the document type gone; a package naming both would pass
    // the first check alone.
    EXPECT_NE(types.find("wordprocessingml.template.main+xml"), std::string::npos);
    EXPECT_EQ(types.find("wordprocessingml.document.main+xml"), std::string::npos);
    EXPECT_EQ(test::texts(*reopened)[0].substr(0, 6), "Draft ");
}

TEST_F(ChromeFileActions, ATemplateIntoAMissingFolderIsASentenceAndChangesNothing) {
    const fs::path path = copy_of("plain.docx", "Report.docx");
    open(path);
    App& app = frames_.app;
    // A marker: the failing path must leave the status text alone, so this word has to be there
    // still at the end.
    app.status_text = "Earlier";
    request(FileAction::SaveAsTemplate, {(folder_ / "missing" / "Report.dotx").string()});
    ASSERT_TRUE(app.error_message);
    // The message is a fixed opening joined to the writer's own error, so its two ends are checked
    // and the wording between them is left open.
    EXPECT_TRUE(app.error_message->starts_with("The template was not saved. ")) << *app.error_message;
    EXPECT_TRUE(app.error_message->ends_with(".")) << *app.error_message;
    EXPECT_EQ(app.status_text, "Earlier");
    EXPECT_FALSE(has_unsaved_changes(*app.editor));
    // The failed write must not have created the folder on its way.
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

TEST_F(ChromeFileActions, SaveAsIntoAFolderWithoutWritePermissionIsASentenceAndChangesNothing) {
    const fs::path path = copy_of("plain.docx", "Report.docx");
    open(path);
    App& app = frames_.app;
    ASSERT_TRUE(app.editor->insert_text("kept "));
    const fs::path locked = folder_ / "locked";
    fs::create_directories(locked);
    constexpr uid_t kOwner = 65534;
    // Root passes over permission bits, so under root the test has to act as an ordinary user for
    // the write to be refused.
    const bool root = ::geteuid() == 0;
    // The folder has to belong to the user the write is made as, or the owner bits set next would
    // not be the ones that apply.
    if (root) ASSERT_EQ(::chown(locked.c_str(), kOwner, kOwner), 0);
    // Read and execute let the folder be entered and listed, but no file can be created in it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // Changes only the identity used for file access, and only for this thread; the process stays
    // root and can switch back.
    if (root) ::setfsuid(kOwner);
    request(FileAction::SaveAs, {(locked / "Copy.docx").string()});
    // Goes back before the assertions: a fatal one leaves the test at once, and TearDown would
    // then clean up as the wrong user.
    if (root) ::setfsuid(0);
    ASSERT_TRUE(app.error_message);
    EXPECT_NE(app.error_message->find("Permission denied"), std::string::npos) << *app.error_message;
    EXPECT_EQ(app.editor->path(), path.string());
    EXPECT_TRUE(has_unsaved_changes(*app.editor));
    EXPECT_EQ(test::texts(*app.editor)[0].substr(0, 5), "kept ");
}

TEST_F(ChromeFileActions, ComparingWithAnEarlierVersionGivesTrackedChangesThatAcceptedGiveThisVersion) {
    const fs::path original = copy_of("long.docx", "Original.docx");
    const fs::path edited = copy_of("long.docx", "Edited.docx");
    open(edited, 2);
    App& app = frames_.app;
    // This insertion in block 2 and the deletion in block 0 below are the two differences the
    // comparison is to count.
    ASSERT_TRUE(app.editor->insert_text("Inserted words. "));
    app.editor->set_caret(test::body_place(0, 0), false);
    ASSERT_TRUE(app.editor->delete_at_caret(true, true));
    request(FileAction::Save);
    // Taken before the comparison replaces the open document; accepting its changes must lead back
    // to exactly these texts.
    const std::vector<std::string> edited_texts = test::texts(*app.editor);

    request(FileAction::Compare, {original.string()});
    EXPECT_EQ(frames_.dialogs->shown.back().title, "Choose the original to compare this document with");
    ASSERT_EQ(app.editor->display_name(), "Compare result.docx");
    // The result is a new document without a file, which is why it counts as unsaved and why the
    // next comparison needs a second reply.
    EXPECT_FALSE(app.editor->path());
    EXPECT_TRUE(has_unsaved_changes(*app.editor));
    EXPECT_EQ(app.side_pane, PaneKind::Changes);
    EXPECT_EQ(app.status_text, "2 differences, shown as tracked changes.");
    EXPECT_FALSE(tracked_changes(*app.editor).empty());
    // Accepts the changes with a selector left at its defaults, after which the text must be that
    // of the edited version.
    resolve_changes(*app.editor, ChangeSelector{}, true);
    EXPECT_EQ(test::texts(*app.editor), edited_texts);

    // Against itself: no differences.
    request(FileAction::Compare, {edited.string(), "Don't save"});
    EXPECT_EQ(app.status_text, "The two versions are the same.");
}

TEST_F(ChromeFileActions, PrintWritesAPdfTheCheckerAcceptsAndOpensIt) {
    // The doubled extension checks that the stem loses both: the proposal has to be "Report.pdf",
    // not "Report.docx.pdf".
    const fs::path path = copy_of("plain.docx", "Report.docx.docx");
    open(path);
    const fs::path pdf = folder_ / "Report.pdf";
    request(FileAction::Print, {pdf.string()});
    App& app = frames_.app;
    EXPECT_EQ(frames_.dialogs->shown.size(), 1U);  // no question: no tracked changes
    EXPECT_EQ(frames_.dialogs->shown.back().proposal.file_name, "Report.pdf");
    // The PDF is proposed in the folder the document was opened from.
    EXPECT_EQ(frames_.dialogs->shown.back().proposal.folder, folder_);
    EXPECT_EQ(app.status_text, "Saved Report.pdf as a PDF.");
    // Needs the qpdf program on the machine; if it cannot be run the result is not 0 and the check
    // fails.
    EXPECT_EQ(run_quietly("qpdf --check '" + pdf.string() + "'"), 0);
    EXPECT_EQ(frames_.launcher->calls, (std::vector<platform::ScriptedLauncher::Call>{{"open", pdf}}));
}

TEST_F(ChromeFileActions, PrintAsksHowToShowTrackedChanges) {
    const fs::path path = copy_of("review.docx", "Review.docx");
    open(path);
    ASSERT_FALSE(tracked_changes(*frames_.app.editor).empty());
    // There is no reply for a save dialog, because none may appear: one dialog shown and no
    // launcher call mean that Cancel ended the action.
    request(FileAction::Print, {"Cancel"});
    ASSERT_EQ(frames_.dialogs->shown.size(), 1U);
    EXPECT_EQ(frames_.dialogs->shown[0].text, "This document has tracked changes. Print them marked?");
    EXPECT_TRUE(frames_.launcher->calls.empty());
    // The first reply answers the question about the markup, the second the save dialog that
    // follows it.
    request(FileAction::Print, {"Print without markup", (folder_ / "Review.pdf").string()});
    EXPECT_EQ(frames_.app.status_text, "Saved Review.pdf as a PDF.");
}

TEST_F(ChromeFileActions, PngExportWritesTheCaretsPageAtTwoPixelsAPoint) {
    const fs::path path = copy_of("long.docx", "Long.docx");
    open(path);
    App& app = frames_.app;
    const std::size_t last = app.editor->document().body.blocks.size() - 1;
    // The caret goes to the last block, so an export of the first page instead of the caret's page
    // would fail the checks below.
    app.editor->set_caret(test::body_place(last, 0), false);
    const fs::path png = folder_ / "page.png";
    request(FileAction::ExportPng, {png.string()});
    ASSERT_EQ(app.error_message, std::nullopt);
    EXPECT_EQ(frames_.dialogs->shown.back().proposal.file_name, "Long.png");

    // The last page, as the PDF has it.
    LayoutSession session(frames_.context.text());
    // Painted with the view's markup mode, since showing or hiding tracked changes can alter the
    // layout and with it the page count.
    const PaintList pages =
        paint_document_for_export(session, app.editor->document(), 1, 0, document_view(app).markup_mode);
    // With at least three pages the last one cannot be mistaken for the first.
    ASSERT_GE(pages.size(), 3U);
    // The status counts pages from 1, so the last page's number equals the number of pages.
    EXPECT_EQ(app.status_text, "Saved page " + std::to_string(pages.size()) + " as page.png.");
    int width = 0, height = 0, channels = 0;
    ASSERT_TRUE(stbi_info(png.c_str(), &width, &height, &channels));
    // Page sizes are in points and the picture has two pixels to each; the tolerance of one pixel
    // allows for rounding.
    EXPECT_NEAR(width, pages.back().width * 2, 1);
    EXPECT_NEAR(height, pages.back().height * 2, 1);
}

TEST(PageOfBlock, CountsThePagesUpToTheFrameThatHoldsTheBlocksTop) {
    auto frame = [](std::size_t block, std::optional<std::size_t> line, float column_offset) {
        PageFrame f;
        f.start_block = block;
        f.start_line = line;
        f.column_offset = column_offset;
        return f;
    };
    // Page 1: blocks 0 to 3; page 2 in two columns, the second beginning inside block 6;
    // page 3 from block 9.
    const std::vector<PageFrame> frames = {frame(0, 0, 0), frame(4, 0, 0), frame(6, 3, 200), frame(9, 0, 0)};
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 1}, {9, 2}, {40, 2}};
    for (const auto& [block, page] : cases) EXPECT_EQ(page_index_of_block(frames, block), page) << block;
    // Without any frames the answer is the first page.
    EXPECT_EQ(page_index_of_block({}, 3), 0U);
}

TEST(FileStem, TakesOffEveryTrailingDocx) {
    EXPECT_EQ(file_stem("Report.docx.docx"), "Report");
    // The match is case-sensitive, so an extension in capitals stays part of the stem.
    EXPECT_EQ(file_stem("Report.DOCX"), "Report.DOCX");
    EXPECT_EQ(file_stem("Notes"), "Notes");
    // A name that is nothing but the extension leaves an empty stem.
    EXPECT_EQ(file_stem(".docx"), "");
}

TEST_F(ChromeFileActions, ShareSavesFirstAndHandsTheFileToTheMailProgram) {
    App& app = frames_.app;
    // A new document has no file yet, so sharing has to go through the save dialog first.
    app.new_document();
    const fs::path target = folder_ / "Shared.docx";
    request(FileAction::Share, {std::nullopt});  // the save dialog cancelled: nothing shared
    EXPECT_TRUE(frames_.launcher->calls.empty());
    request(FileAction::Share, {target.string()});
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(frames_.launcher->calls, (std::vector<platform::ScriptedLauncher::Call>{{"mail", target}}));
    EXPECT_EQ(app.status_text, "The document is attached to a new email in Mail.");
    frames_.launcher->fail = true;
    // No replies this time: the document has its file from the share before, so no dialog is
    // expected and only the launcher fails.
    request(FileAction::Share);
    EXPECT_EQ(app.error_message, "Mail could not be opened to share it.");
}

// "Use an existing list": the chosen file becomes the recipients; a cancelled dialog or a
// file that cannot be read keeps the list there was. The Mail merge pane shows each time,
// also when it was already shown.
TEST_F(ChromeFileActions, ARecipientListFileIsReadAndTheMailMergePaneShows) {
    App& app = frames_.app;
    app.new_document();
    const fs::path list = folder_ / "people.csv";
    std::ofstream(list) << "Name,City\nAda,Leeds\nBo,York\n";
    request(FileAction::RecipientList, {list.string()});
    EXPECT_EQ(frames_.dialogs->shown.back().filter.name, "Comma separated values");
    ASSERT_TRUE(app.editor->mail_merge().recipients);
    // The file has three lines; the first gives the column names and is not counted as a
    // recipient.
    EXPECT_EQ(app.editor->mail_merge().recipients->rows.size(), 2U);
    EXPECT_EQ(app.side_pane, PaneKind::MailMerge);

    request(FileAction::RecipientList, {std::nullopt});
    EXPECT_EQ(app.side_pane, PaneKind::MailMerge);
    ASSERT_TRUE(app.editor->mail_merge().recipients);
    EXPECT_EQ(app.editor->mail_merge().recipients->rows.size(), 2U);

    // The path leads to no file, so the read fails after the dialog was answered, and the two rows
    // must remain.
    request(FileAction::RecipientList, {(folder_ / "missing.csv").string()});
    // This failure is told in the editor's status message, not in the app's error message as with
    // pictures and templates.
    EXPECT_TRUE(app.editor->status_message() &&
                app.editor->status_message()->starts_with("That file could not be read. "))
        << app.editor->status_message().value_or("");
    EXPECT_EQ(app.editor->mail_merge().recipients->rows.size(), 2U);
    EXPECT_EQ(app.side_pane, PaneKind::MailMerge);
}

}  // namespace
}  // namespace voru
