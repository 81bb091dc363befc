#include "voru/commands/documents/autorecover_lock.hpp"

#include "docx/package/files.hpp"
#include "platform/process.hpp"

#include <charconv>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>

namespace voru {

namespace {

namespace fs = std::filesystem;

// The process id a lock names; none when it cannot be read or holds anything else. A
// lock is a few digits: a longer file is no lock of ours.
std::optional<pid_t> lock_holder(const fs::path& lock) {
    std::error_code error;
    if (fs::symlink_status(lock, error).type() != fs::file_type::regular) return std::nullopt;
    std::ifstream in(lock, std::ios::binary);
    char text[24] = {};
    in.read(text, sizeof text);
    const std::streamsize size = in.gcount();
    if (size <= 0 || size >= static_cast<std::streamsize>(sizeof text)) return std::nullopt;
    pid_t pid = 0;
    const auto [end, failed] = std::from_chars(text, text + size, pid);
    if (failed != std::errc() || end != text + size || pid <= 0) return std::nullopt;
    return pid;
}

// A copy or a lock that is gone already is no failure.
void remove_file_quietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

}  // namespace

fs::path copy_lock_path(const fs::path& copy) {
    fs::path lock = copy;
    lock += ".lock";
    return lock;
}

void hold_copy_lock(const fs::path& copy) {
    const fs::path lock = copy_lock_path(copy);
    const std::string pid = std::to_string(::getpid());
    const std::span<const std::uint8_t> bytes{reinterpret_cast<const std::uint8_t*>(pid.data()), pid.size()};
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto created = docx::write_new_file(lock, bytes);
        if (created || created.error() != docx::kFileExists) return;
        // A lock left by a process that has gone (a crash) is taken over.
        if (copy_is_held(copy)) return;
        remove_file_quietly(lock);
    }
}

void remove_copy_and_lock(const fs::path& copy) {
    remove_file_quietly(copy);
    const fs::path lock = copy_lock_path(copy);
    const std::optional<pid_t> holder = lock_holder(lock);
    if (!holder || *holder == ::getpid() || !platform::process_is_running(*holder)) remove_file_quietly(lock);
}

void remove_unheld_copy(const fs::path& copy) {
    if (!copy_is_held(copy)) remove_copy_and_lock(copy);
}

bool copy_is_held(const fs::path& copy) {
    const std::optional<pid_t> holder = lock_holder(copy_lock_path(copy));
    return holder && platform::process_is_running(*holder);
}

}  // namespace voru
