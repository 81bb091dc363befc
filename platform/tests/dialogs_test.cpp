/*
 * Runs the zenity dialogs against a shell script, so no window opens. Each answering() call sets
 * what the script prints and its exit code, and the dialog's return value shows how that answer
 * was read. The script writes its arguments to a file that the next run overwrites, so arguments()
 * must be called before another dialog is shown.
 */
#include "platform/dialogs.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A stand-in for zenity that records its arguments, prints a reply and exits with a code.
class ZenityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs that overlap out of each other's folder.
        folder_ = fs::temp_directory_path() / ("voru_dialogs_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::unique_ptr<Dialogs> answering(const std::string& reply, int code) {
        const fs::path script = folder_ / "zenity";
        // The reply goes through a file because a quote in it, as in "Don't save", would need
        // escaping inside the script. The temporary stream closes at the end of the statement, so
        // the text is on disk before the script runs.
        std::ofstream(folder_ / "reply") << reply;
        // printf repeats its format for each argument, which gives one line per argument.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (folder_ / "arguments").string()
                              << "'\ncat '" << (folder_ / "reply").string() << "'\nexit " << code << "\n";
        fs::permissions(script, fs::perms::owner_all);
        return zenity_dialogs(script);
    }

    std::vector<std::string> arguments() const {
        std::ifstream in(folder_ / "arguments");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path folder_;
};

const FileFilter kFilter{"Voru document", {"docx", "doc"}};

TEST_F(ZenityTest, QuestionsMapZenitysAnswersToButtons) {
    const std::vector<std::string> buttons = {"Save", "Don't save", "Cancel"};
    struct Case {
        std::string reply;
        int code;
        std::optional<std::string> chosen;
    };
    const Case cases[] = {
        {"", 0, "Save"},
        {"Don't save\n", 1, "Don't save"},
        {"", 1, std::nullopt},  // Cancel, or the box closed
        {"", 5, std::nullopt},
    };
    for (const Case& c : cases) {
        // The text looks like markup on purpose: it must reach zenity unescaped, next to
        // --no-markup.
        EXPECT_EQ(answering(c.reply, c.code)->ask("Vorlan Voru", "Save the changes to <b>&amp;.docx?", buttons),
                  c.chosen)
            << c.reply << c.code;
    }
    // Each value is one argument, and the text is shown as it stands.
    EXPECT_EQ(arguments(), (std::vector<std::string>{"--question", "--no-markup", "--title=Vorlan Voru",
                                                     "--text=Save the changes to <b>&amp;.docx?", "--ok-label=Save",
                                                     "--cancel-label=Cancel", "--extra-button=Don't save"}));
}

TEST_F(ZenityTest, FileDialogsGiveTheChosenPathOrNone) {
    // The space in the path stays; the line feed after it goes.
    EXPECT_EQ(answering("/home/a/x y.docx\n", 0)->open_file(kFilter), fs::path("/home/a/x y.docx"));
    EXPECT_EQ(arguments(),
              (std::vector<std::string>{"--file-selection", "--file-filter=Voru document | *.docx *.doc"}));
    EXPECT_EQ(answering("", 1)->open_file(kFilter), std::nullopt);

    // The slashes and the control character are dropped and the dots stay, so the proposed name
    // becomes "..Report.docx" inside the given folder.
    const SaveProposal proposal{.file_name = "../Re\x01port/.docx", .folder = fs::path("/home/a")};
    EXPECT_EQ(answering("/home/a/new.docx\n", 0)->save_file(kFilter, proposal), fs::path("/home/a/new.docx"));
    EXPECT_EQ(arguments(), (std::vector<std::string>{"--file-selection", "--save", "--confirm-overwrite",
                                                     "--file-filter=Voru document | *.docx *.doc",
                                                     "--filename=/home/a/..Report.docx"}));
    EXPECT_EQ(answering("", 1)->save_file(kFilter, proposal), std::nullopt);
}

// A missing program gives the same empty result as a cancelled dialog.
TEST(Zenity, WithoutTheProgramEveryDialogIsCancelled) {
    const auto dialogs = zenity_dialogs(fs::path("/nonexistent/zenity"));
    const std::vector<std::string> buttons = {"Yes", "No"};
    EXPECT_EQ(dialogs->open_file(kFilter), std::nullopt);
    EXPECT_EQ(dialogs->ask("t", "x", buttons), std::nullopt);
}

}  // namespace
}  // namespace platform
