#pragma once
// The two safety nets the frame runs in the background: AutoSave, which saves a document
// that has its own file once the user stops changing it, and AutoRecover (autorecover.hpp),
// which keeps a copy of unsaved work for after a crash.

#include "platform/window.hpp"
#include "voru/shell/app/account_handoff.hpp"
#include "voru/shell/app/app.hpp"

namespace voru {

// Saves the document to its own file once its revision has stayed the same for three
// seconds, when AutoSave is on and there is something unsaved; asks for a frame every
// half second while it waits. A failed save says why in the error message, the document
// stays unsaved, and the wait starts again. Nothing is saved while the unsaved-changes
// question is up, once the window may close, nor after "Don't save" until the next change.
void autosave(App& app, platform::WindowFrame& frame);

// One frame's share: the copies an earlier run left are offered in the first frame, then
// AutoSave runs before AutoRecover, so that a document just saved has its copy removed.
void autosave_and_autorecover(App& app, platform::WindowFrame& frame, const GetEnv& getenv);

}  // namespace voru
