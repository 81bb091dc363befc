#pragma once
// The lock beside an AutoRecover copy: a file named after the copy holding the id of the
// process that writes it. While that process runs, the copy belongs to a document it
// has open, and no other running copy of the program offers to recover it.

#include <filesystem>

namespace voru {

// The lock file of a copy: the copy's name with ".lock" after it.
std::filesystem::path copy_lock_path(const std::filesystem::path& copy);

// Takes the copy's lock for this process: creates the lock file exclusively, or takes
// over one whose process has gone. A lock another running process holds stays its own.
void hold_copy_lock(const std::filesystem::path& copy);

// Removes the copy, and its lock unless another running process holds the lock: for a
// copy this process wrote, or one whose writer has gone.
void remove_copy_and_lock(const std::filesystem::path& copy);

// Removes the copy and its lock only when no running process holds the lock (this one
// included): what a clean-up or the user's Delete may remove.
void remove_unheld_copy(const std::filesystem::path& copy);

// Whether a running process holds the copy's lock (this one included): a lock that cannot
// be read, or names no running process, does not count.
bool copy_is_held(const std::filesystem::path& copy);

}  // namespace voru
