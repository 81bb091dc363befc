#pragma once
// What the ribbon and the Mail merge pane ask the shell for alike: a recipient list file
// to choose and read.

#include "voru/shell/app/app.hpp"

namespace voru {

// Asks for a recipient list file and reads it into the merge; a file that cannot be read
// says why in the status bar. Cancelling changes nothing.
void open_recipient_list_file(App& app);

}  // namespace voru
