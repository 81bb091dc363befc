#pragma once
// AutoRecover: a copy of the document's unsaved work in the AutoRecover folder
// (autorecover_folder), kept for after a crash and offered again at the next start.

#include "platform/window.hpp"
#include "voru/shell/app/account_handoff.hpp"
#include "voru/shell/app/app.hpp"

#include <chrono>
#include <filesystem>

namespace voru {

// While the document has unsaved changes, writes its copy (replacing the last one whole)
// every recoverMinutes minutes and removes copies older than four days; the open
// document, its undo history and its unsaved state stay as they are. The copy is removed
// once the document it protects is saved, or discarded: replaced, closed, or the window
// closed without saving. Failures are silent; the next frame tries again.
void autorecover(App& app, platform::WindowFrame& frame, const GetEnv& getenv);

// Removes the AutoRecover copies in the folder last written more than four days before
// `now`, with their locks: regular files with a copy's name only, and none that a running
// process holds.
void remove_old_copies(const std::filesystem::path& folder, std::chrono::system_clock::time_point now);

// In the first frame: when an earlier run left copies, asks whether to open the newest
// one that no running copy of the program holds (autorecover_lock.hpp) and, if so, opens
// it as a recovered document. Once this run has written a copy of the
// recovered document, the old copy is removed. Without a dialog program nothing is asked
// and the copies stay.
void offer_leftover_copy(App& app, const GetEnv& getenv);

}  // namespace voru
