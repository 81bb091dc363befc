#pragma once
// The AutoRecover copies the Recover pane lists: the .docx files of the folder that no
// running copy of the program holds (autorecover_lock.hpp), each with the document it
// stands for and when it was written.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace voru {

struct RecoveryCopy {
    std::filesystem::path path;
    std::uint64_t write_time = 0;  // 100-nanosecond units since 1601-01-01 UTC
    std::string document_name;
    std::string time_text;  // local time, "5 March 2025, 3:07 PM"
};

// The regular files of the folder named "*.docx" (lower case, with a name before the
// dot) whose lock names no running process, newest first; none when the folder is
// missing or cannot be read.
std::vector<RecoveryCopy> recovery_copies(const std::filesystem::path& folder);

// A write time as local time, "5 March 2025, 3:07 PM".
std::string recovery_time_text(std::uint64_t write_time);

}  // namespace voru
