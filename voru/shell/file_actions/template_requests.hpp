#pragma once
// What the Templates pane hands the shell: a template file to choose and read.

#include "voru/shell/app/app.hpp"

namespace voru {

// Carries out the pane's request of this frame.
void template_requests(App& app);

}  // namespace voru
