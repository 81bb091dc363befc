#pragma once
// Documents handed to the shell to replace the open one: a package a pane made (merged
// letters, envelopes, labels) and an AutoRecover copy the user chose. Each comes as a
// request, waits in the queue for the unsaved-changes question, also while it is asked
// inside the window, and opens once the answer allows it.

#include "voru/shell/app/app.hpp"

namespace voru {

// Opens what was handed over when the open document may be replaced; asks first. False
// while it has to wait: for another question inside the window, or for the one it asked
// there. A question answered with "Cancel" drops it, and every other handed over.
bool open_handed_over(App& app, const OpenMadeDocument& made);
bool open_handed_over(App& app, const OpenRecoveredCopy& copy);

// The question asked for them was answered: `go_ahead` opens the oldest waiting without
// asking again, else they are all dropped.
void settle_handed_over_documents(App& app, bool go_ahead);

}  // namespace voru
