// AutoRecover in the program's window: a letter typed into a document is kept in a copy
// at once; the program killed before saving offers that copy at its next start (through
// a stand-in for the desktop's dialog program), and the document it opens holds the
// letter.

#include "voru/shell/tests/window/window_session.hpp"

#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

#include <X11/Xutil.h>

namespace voru {
namespace {

using namespace voru::test;

// One key: the first copy is written at the first change and the next only after the
// interval, so a longer text would be kept only in part.
constexpr std::string_view kTyped = "Q";

// The AutoRecover copies in the folder, by name.
std::vector<fs::path> copies_in(const fs::path& folder) {
    std::vector<fs::path> copies;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".docx") copies.push_back(entry.path());
    std::ranges::sort(copies);
    return copies;
}

// Waits until the folder's copies satisfy `done`; the copies then.
std::vector<fs::path> wait_for_copies(const fs::path& folder, const std::function<bool(const std::vector<fs::path>&)>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    std::vector<fs::path> copies = copies_in(folder);
    while (!done(copies) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        copies = copies_in(folder);
    }
    return copies;
}

std::string first_paragraph_text(const fs::path& copy) {
    const std::vector<std::string> texts = paragraph_texts(copy);
    return texts.empty() ? std::string() : texts.front();
}

TEST(RecoverSession, AKilledProgramsTypedTextIsOfferedAndOpenedAtTheNextStart) {
    PlainDocumentSession session("voru-recover-session");
    const StandInDialogs dialogs(session.folder.path);
    ASSERT_NO_FATAL_FAILURE(session.start({dialogs.path_variable()}));
    const fs::path copies = session.folder.path / "Vorlan Voru" / "AutoRecover";
    ASSERT_NO_FATAL_FAILURE(session.type(kTyped));
    const std::vector<fs::path> kept =
        wait_for_copies(copies, [](const auto& found) { return found.size() == 1 && fs::file_size(found[0]) > 0; });
    ASSERT_EQ(kept.size(), 1U) << "no AutoRecover copy after typing";
    // The copy is written whole, but may be read before the text is in it.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!first_paragraph_text(kept[0]).starts_with(kTyped) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(first_paragraph_text(kept[0]).starts_with(kTyped)) << first_paragraph_text(kept[0]);
    kill(session.program.pid, SIGKILL);
    ASSERT_TRUE(session.program.wait());
    EXPECT_EQ(copies_in(copies), kept) << "the killed program's copy stays";

    // The next start asks first, through the desktop's dialog program; its first button
    // (zenity's OK) is "Open".
    Program again;
    again.pid = spawn({VORU_PROGRAM}, program_environment(session.server, session.folder.path, {dialogs.path_variable()}));
    ASSERT_GT(again.pid, 0);
    ASSERT_TRUE(dialogs.shown(1)) << "the kept copy was not offered";
    EXPECT_TRUE(dialogs.arguments(1).contains("--question")) << dialogs.arguments(1);
    dialogs.answer(1, "0\n");

    // The opened copy is unsaved work of this run: it is kept again under this run's name,
    // and the copy it came from goes. What it holds is what the window opened.
    const std::vector<fs::path> now_kept = wait_for_copies(
        copies, [&](const auto& found) { return found.size() == 1 && found[0] != kept[0]; });
    ASSERT_EQ(now_kept.size(), 1U);
    ASSERT_NE(now_kept[0], kept[0]) << "the copy was not opened";
    EXPECT_TRUE(first_paragraph_text(now_kept[0]).starts_with(kTyped)) << first_paragraph_text(now_kept[0]);
}

}  // namespace
}  // namespace voru
