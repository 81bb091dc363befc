#pragma once
// The bodies of the Signature line, Check box options and Text box panes.

#include "voru/panes/objects/form_object_values.hpp"
#include "voru/panes/pane_context.hpp"

namespace voru {

void signature_line_pane(PaneContext& context, FormObjectValues& state);
void check_box_options_pane(PaneContext& context, FormObjectValues& state);
void text_box_pane(PaneContext& context, FormObjectValues& state);

}  // namespace voru
