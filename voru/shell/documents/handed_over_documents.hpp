#pragma once
// Documents handed to the shell to replace the open one: a package a pane made (merged
// letters, envelopes, labels) and an AutoRecover copy the user chose. Each waits for the
// unsaved-changes question, also while it is asked inside the window, and opens once the
// answer allows it.

#include "voru/shell/app/app.hpp"

namespace voru {

// Opens what was handed over when the open document may be replaced; asks first, and
// keeps it waiting while the question inside the window is up. A question answered
// with "Cancel" drops it.
void open_handed_over_documents(App& app);

// The question asked for them was answered: `go_ahead` opens them without asking
// again, else they are dropped.
void settle_handed_over_documents(App& app, bool go_ahead);

}  // namespace voru
