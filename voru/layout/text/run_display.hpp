#pragma once
// How a run shows in the view, wherever its paragraph stands (the body, a table cell):
// the last step of making a run ready for measuring.

#include "docx/body/run.hpp"
#include "voru/layout/session/view_flags.hpp"
#include "voru/layout/text/paragraph_runs.hpp"

namespace voru {

// Finishes a run's format as the view shows it: its tracked change by the markup mode,
// hidden text collapsed unless formatting marks show, merge fields shaded when asked,
// and a drawing sized as an object.
void show_as_viewed(LayoutRun& out, const docx::Run& run, const ViewFlags& view);

}  // namespace voru
