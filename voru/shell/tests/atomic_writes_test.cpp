// Every file the program writes is replaced whole: a process killed at any byte of a
// write leaves the file with the bytes it had before, never a mix or an empty file. Each
// kind of file is held by the killed_writes program (tests/programs), which writes it in
// a child process for each byte offset this test asks for, kills the child there and
// says so; this test reads what is left on disk.

#include "voru/shell/tests/temp_folder.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace voru {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kKillPoints = 200;

std::string atomic_read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The killed_writes program holding one kind of file, asked line by line.
class KilledWrites {
public:
    KilledWrites(const fs::path& folder, const char* kind) {
        int to_child[2];
        int from_child[2];
        if (::pipe(to_child) != 0 || ::pipe(from_child) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
        posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
        posix_spawn_file_actions_addclose(&actions, to_child[1]);
        posix_spawn_file_actions_addclose(&actions, from_child[0]);
        const std::string folder_text = folder.string();
        char* argv[] = {const_cast<char*>(VORU_KILLED_WRITES), const_cast<char*>(folder_text.c_str()),
                        const_cast<char*>(kind), nullptr};
        if (::posix_spawn(&pid_, VORU_KILLED_WRITES, &actions, nullptr, argv, environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(to_child[0]);
        ::close(from_child[1]);
        to_ = ::fdopen(to_child[1], "w");
        from_ = ::fdopen(from_child[0], "r");
    }
    ~KilledWrites() { (void)ended_cleanly(); }
    KilledWrites(const KilledWrites&) = delete;
    KilledWrites& operator=(const KilledWrites&) = delete;

    // The program's next line of answer; empty once it has ended.
    std::string answer() {
        char line[4096];
        if (!std::fgets(line, sizeof line, from_)) return {};
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    // Whether the write stopped at `offset` ("all": none) was killed.
    bool killed_at(const std::string& offset) {
        std::fprintf(to_, "%s\n", offset.c_str());
        std::fflush(to_);
        const std::string said = answer();
        EXPECT_TRUE(said == "killed" || said == "finished") << said;
        return said == "killed";
    }
    bool killed_at(std::size_t offset) { return killed_at(std::to_string(offset)); }
    // Ends the program: whether it exited cleanly (its leak check included).
    bool ended_cleanly() {
        if (to_) std::fclose(std::exchange(to_, nullptr));
        if (from_) std::fclose(std::exchange(from_, nullptr));
        int status = 0;
        if (pid_ <= 0 || ::waitpid(std::exchange(pid_, 0), &status, 0) <= 0) return false;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t pid_ = 0;
    std::FILE* to_ = nullptr;
    std::FILE* from_ = nullptr;
};

// For the document, the document with a Quick Part saved into it, the AutoRecover copy,
// options.json, recent.json and shortcuts.json.
TEST(AtomicWrites, AKilledSaveLeavesTheOldOrTheNewBytes) {
    for (const char* kind : {"document", "Quick Parts", "AutoRecover copy", "options", "recent files", "shortcuts"}) {
        SCOPED_TRACE(kind);
        test::TempFolder folder;
        KilledWrites writes(folder.path(), kind);
        const std::string file_line = writes.answer();
        ASSERT_TRUE(file_line.starts_with("file ")) << file_line;
        const fs::path file = file_line.substr(5);
        const std::string old_bytes = atomic_read_text(file);
        ASSERT_FALSE(old_bytes.empty());
        // The new bytes, from a child left to finish; then the old ones put back.
        ASSERT_FALSE(writes.killed_at("all"));
        const std::string new_bytes = atomic_read_text(file);
        ASSERT_NE(new_bytes, old_bytes);
        ASSERT_GE(new_bytes.size(), kKillPoints);
        put_text(file, old_bytes);

        std::size_t killed = 0;
        std::size_t old_left = 0;
        std::size_t mixed_or_empty = 0;
        for (std::size_t point = 0; point < kKillPoints; ++point) {
            killed += writes.killed_at(point * new_bytes.size() / kKillPoints);
            const std::string on_disk = atomic_read_text(file);
            old_left += on_disk == old_bytes;
            mixed_or_empty += on_disk != old_bytes && on_disk != new_bytes;
        }
        EXPECT_EQ(killed, kKillPoints);
        EXPECT_EQ(old_left, kKillPoints);
        EXPECT_EQ(mixed_or_empty, 0U);
        // Let through to the last byte, the writer puts the new bytes in place.
        EXPECT_FALSE(writes.killed_at(new_bytes.size()));
        EXPECT_EQ(atomic_read_text(file), new_bytes);
        EXPECT_TRUE(writes.ended_cleanly());
    }
}

}  // namespace
}  // namespace voru
