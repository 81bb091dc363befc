/*
 * Runs documents_folder against a real folder tree under the temporary directory and compares each
 * answer with the expected path. The cases share that tree, so each round first puts
 * user-dirs.dirs and Documents into the state its case asks for. HOME comes from a lookup built
 * for the test, not from the process's own environment.
 */
#include "voru/shell/app/documents_folder.hpp"

#include "voru/shell/tests/app_frames.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace voru {
namespace {

namespace fs = std::filesystem;

// The folder the desktop names for documents when it is there, else ~/Documents when it
// is there, else home; none without an absolute HOME.
TEST(DocumentsFolder, TheDesktopsFolderThenDocumentsThenHome) {
    const fs::path root = fs::temp_directory_path() / ("voru_documents_folder_" + std::to_string(::getpid()));
    // A process id can come round again, so a tree left by an interrupted run is cleared first.
    fs::remove_all(root);
    const fs::path home = root / "home";
    fs::create_directories(home / ".config");
    fs::create_directories(root / "elsewhere" / "Papers");
    struct Case {
        const char* name;
        std::string user_dirs;  // empty: no user-dirs.dirs
        bool documents;  // whether ~/Documents is a folder
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        {"the desktop's folder under home", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", true, home / "Papers"},
        {"the desktop's folder elsewhere", "XDG_DOCUMENTS_DIR=\"" + (root / "elsewhere" / "Papers").string() + "\"\n",
         false, root / "elsewhere" / "Papers"},
        {"the desktop's folder missing", "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n", true, home / "Documents"},
        {"no desktop folder", "", true, home / "Documents"},
        {"nothing but home", "", false, home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(home / ".config" / "user-dirs.dirs");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // documents_folder looks for it.
        if (!c.user_dirs.empty()) std::ofstream(home / ".config" / "user-dirs.dirs") << "# written by a test\n" << c.user_dirs;
        fs::remove_all(home / "Documents");
        // Papers exists in every case, so "nothing but home" also shows that an unnamed folder is
        // not picked.
        fs::create_directories(home / "Papers");
        if (c.documents) fs::create_directories(home / "Documents");
        EXPECT_EQ(documents_folder(test::environment({{"HOME", home.string()}})), c.expected);
    }
    EXPECT_EQ(documents_folder(test::environment({})), std::nullopt);
    EXPECT_EQ(documents_folder(test::environment({{"HOME", "relative"}})), std::nullopt);
    fs::remove_all(root);
}

}  // namespace
}  // namespace voru
