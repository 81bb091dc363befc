/*
 * Checks that saving a file replaces it whole or leaves it as it was, and that file names are
 * recognised and shown correctly. The saving tests work in a fresh folder and look at three things
 * after each save: the target's contents, its permissions or link, and what else lies in the
 * folder. Failures of the disk are imitated by passing a function in place of the system's write.
 * The name tests are tables of paths and expected answers and touch no files.
 */
#include "docx/package/files.hpp"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace docx {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> file_bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

std::string read_disk_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_plain(const fs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

// Gives each test its own folder with a target path in it; the target itself does not exist until
// a test writes it. strays then shows whether a save left something behind.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "voru-files-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in the string, so the folder's path
        // can be taken from it only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        target_ = folder_ / "Letter.docx";
    }
    // Links in the folder are removed themselves and not followed.
    void TearDown() override { fs::remove_all(folder_); }

    // The folder's entries other than the target and the given ones.
    std::vector<std::string> strays(std::initializer_list<std::string> known = {}) const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            if (name != target_.filename().string() && std::find(known.begin(), known.end(), name) == known.end())
                found.push_back(name);
        }
        return found;
    }

    fs::path folder_;
    fs::path target_;
};

TEST_F(FilesTest, WritesNewAndExistingFilesWithoutLeftovers) {
    // The mask is fixed so that the expected mode does not depend on who runs the test: a new file
    // asks for 0666, and 022 takes the write bits of group and others away, leaving 0644.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(write_file_atomically(target_, file_bytes_of("first")));
    EXPECT_EQ(read_disk_file(target_), "first");
    EXPECT_EQ(fs::status(target_).permissions(), fs::perms(0644));

    ::chmod(target_.c_str(), 0600);
    ASSERT_TRUE(write_file_atomically(target_, file_bytes_of("second, longer")));
    ::umask(mask);
    EXPECT_EQ(read_disk_file(target_), "second, longer");
    // An existing file's permissions carry over to the one that replaces it; a private file must
    // not become readable by saving it.
    EXPECT_EQ(fs::status(target_).permissions(), fs::perms(0600));
    EXPECT_TRUE(strays().empty());
}

// These functions take the place of write. This one fails as a full disk does, through errno.
ssize_t fail_with_no_space(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}
// Reports success without progress. A loop that just tried again would not end.
ssize_t accept_nothing(int, const void*, std::size_t) { return 0; }
ssize_t one_byte_at_a_time(int fd, const void* data, std::size_t) { return ::write(fd, data, 1); }
ssize_t interrupted_every_other_call(int fd, const void* data, std::size_t size) {
    static bool interrupt = true;
    // The flag is turned over before it is tested, so the first call is interrupted and the second
    // one writes.
    interrupt = !interrupt;
    if (!interrupt) {
        errno = EINTR;
        return -1;
    }
    return ::write(fd, data, size);
}

TEST_F(FilesTest, FailedWritesLeaveTheTargetAndNoTemporary) {
    write_plain(target_, "old content");
    // The messages name the file without its folder and end with the cause: the system's text when
    // errno has one, or a sentence of the program's own when write returned 0.
    const std::vector<std::pair<WriteCall, std::string>> failures = {
        {fail_with_no_space, "Could not save Letter.docx: No space left on device."},
        {accept_nothing, "Could not save Letter.docx: nothing more could be written."},
    };
    for (const auto& [call, message] : failures) {
        const auto written = write_file_atomically(target_, file_bytes_of("new content"), call);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error(), message);
        EXPECT_EQ(read_disk_file(target_), "old content");
        EXPECT_TRUE(strays().empty());
    }
    // Short and interrupted writes are not failures. The 11 bytes of "new content" take 11 calls
    // when one byte is accepted at a time, and all of them have to arrive.
    for (WriteCall call : {one_byte_at_a_time, interrupted_every_other_call}) {
        ASSERT_TRUE(write_file_atomically(target_, file_bytes_of("new content"), call));
        EXPECT_EQ(read_disk_file(target_), "new content");
    }
}

TEST_F(FilesTest, AFailedRenameRemovesTheTemporary) {
    // A folder with something in it cannot be replaced by renaming a file over it, so the save
    // fails at its last step, after the temporary was written.
    fs::create_directory(target_);
    write_plain(target_ / "inside", "x");
    const auto written = write_file_atomically(target_, file_bytes_of("new"));
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.error().starts_with("Could not save Letter.docx: ")) << written.error();
    EXPECT_TRUE(fs::is_directory(target_));
    EXPECT_TRUE(strays().empty());
}

TEST_F(FilesTest, ThingsAtTheTemporaryNameAreNeitherFollowedNorReused) {
    const fs::path victim = folder_ / "victim.txt";
    write_plain(victim, "precious");
    // Opening this name for writing and following the link would overwrite victim.txt.
    fs::create_symlink(victim, folder_ / ".Letter.docx.saving");
    write_plain(target_, "old");

    ASSERT_TRUE(write_file_atomically(target_, file_bytes_of("new")));
    EXPECT_EQ(read_disk_file(target_), "new");
    EXPECT_FALSE(fs::is_symlink(target_));
    EXPECT_EQ(read_disk_file(victim), "precious");
    // The link stays where it was, so the save used another temporary name.
    EXPECT_TRUE(fs::is_symlink(folder_ / ".Letter.docx.saving"));
    EXPECT_TRUE(strays({"victim.txt", ".Letter.docx.saving"}).empty());
}

TEST_F(FilesTest, SavingThroughALinkReplacesItsTargetAndKeepsTheLink) {
    const fs::path real_folder = folder_ / "real";
    fs::create_directory(real_folder);
    const fs::path real = real_folder / "Report.docx";
    write_plain(real, "old");
    fs::create_symlink("real/Report.docx", folder_ / "hop");
    // The chain runs from Letter.docx over hop to real/Report.docx, and each link has to be
    // resolved from the folder it lies in.
    fs::create_symlink("hop", target_);  // two links, relative to their folders

    ASSERT_TRUE(write_file_atomically(target_, file_bytes_of("new")));
    EXPECT_TRUE(fs::is_symlink(target_));
    EXPECT_TRUE(fs::is_symlink(folder_ / "hop"));
    EXPECT_EQ(read_disk_file(real), "new");
    EXPECT_TRUE(strays({"hop", "real"}).empty());
    // Report.docx is the single entry, so no temporary stayed in the real file's folder either.
    EXPECT_EQ(std::distance(fs::directory_iterator(real_folder), fs::directory_iterator()), 1);

    // A link to nothing yet makes the file it names.
    fs::remove(real);
    // The links now lead to a name without a file; the save creates it there and does not replace
    // the link.
    ASSERT_TRUE(write_file_atomically(target_, file_bytes_of("created")));
    EXPECT_EQ(read_disk_file(real), "created");
}

TEST_F(FilesTest, AReadOnlyFileIsNotReplaced) {
    write_plain(target_, "kept");
    ::chmod(target_.c_str(), 0444);
    // Renaming needs write permission on the folder, not on the file, so the replacement would
    // succeed here if the file's own mode were not looked at.
    const auto written = write_file_atomically(target_, file_bytes_of("new"));
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), "Could not save Letter.docx: the file is read-only.");
    EXPECT_EQ(read_disk_file(target_), "kept");
    EXPECT_TRUE(strays().empty());
}

TEST_F(FilesTest, AStoppedSavesLeftoverIsRemovedByTheNextSave) {
    write_plain(target_, "old");
    // Unlike the link in the test above, a plain file at this name is taken for a leftover and
    // removed.
    write_plain(folder_ / ".Letter.docx.saving", "half a docu");
    ASSERT_TRUE(write_file_atomically(target_, file_bytes_of("new")));
    EXPECT_EQ(read_disk_file(target_), "new");
    EXPECT_TRUE(strays().empty());
}

TEST_F(FilesTest, APathWithoutAFileNameIsRefused) {
    // Joining with an empty path leaves a trailing separator and so no file name; ".." names a
    // folder, and the last path lies in a folder that does not exist.
    EXPECT_FALSE(write_file_atomically(folder_ / "", file_bytes_of("x")));
    EXPECT_FALSE(write_file_atomically(folder_ / "..", file_bytes_of("x")));
    EXPECT_FALSE(write_file_atomically(folder_ / "missing" / "Letter.docx", file_bytes_of("x")));
}

TEST(FileNames, VoruFilesAreRecognisedByExtension) {
    // Only the last extension counts, in either case. A name that is nothing but ".docx" has no
    // extension, since its leading dot starts a hidden file's name. The literal with the two-byte
    // letter is split because a hex escape would otherwise take in the "c" after it.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Report.DOCX", true},
        {"old.doc", true},
        {"template.dotm", true},
        {"/home/a/b.DocM", true},
        {"x.Dotx", true},
        {".hidden.docx", true},
        {"archive.docx.bak", false},
        {".docx", false},
        {"README", false},
        {"report.", false},
        {"..", false},
        {"folder.docx/", false},
        {"report.d\xC3\xB6"
         "cx",
         false},
        {"report.docxx", false},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(is_voru_file(path), expected) << path;
}

TEST(FileNames, FileNameStrings) {
    // Valid UTF-8 passes through. The lone byte E9 is not valid UTF-8 and becomes the replacement
    // character, EF BF BD, so the result can be shown as text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/home/a/Report.docx", "Report.docx"},
        {"Report.docx", "Report.docx"},
        {"/home/a/caf\xC3\xA9.docx", "caf\xC3\xA9.docx"},
        {"/home/a/caf\xE9.docx", "caf\xEF\xBF\xBD.docx"},
        {"/home/a/..", ""},
        {"/home/a/", ""},
        {"/", ""},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(file_name_string(path), expected) << path;
}

}  // namespace
}  // namespace docx
