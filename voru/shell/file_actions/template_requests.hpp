#pragma once
// What the Templates pane asks the shell for: a template file to choose and read.

#include "voru/shell/app/app.hpp"

namespace voru {

// Asks for a template file and offers its styles in the Templates pane; a file that
// cannot be read or opened says so there. Cancelling changes nothing.
void choose_template_styles(App& app);

}  // namespace voru
