#pragma once
// What the Mail merge, Envelopes and Labels panes hand the shell: a recipient list file
// to choose and read, and a merged or new document to open.

#include "voru/shell/app/app.hpp"

namespace voru {

// Asks for a recipient list file and reads it into the merge; a file that cannot be read
// says why in the status bar. Cancelling changes nothing.
void open_recipient_list_file(App& app);

// Carries out the panes' requests of this frame.
void mail_merge_requests(App& app);

}  // namespace voru
