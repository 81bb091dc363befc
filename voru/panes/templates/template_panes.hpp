#pragma once
// The bodies of the Quick Parts and Templates panes, and what the shell calls once the
// user has chosen a template file.

#include "docx/document/document.hpp"
#include "voru/panes/pane_context.hpp"
#include "voru/panes/templates/template_panes_state.hpp"

#include <string>

namespace voru {

void quick_parts_pane(PaneContext& context, TemplatePanesState& state);
void templates_pane(PaneContext& context, TemplatePanesState& state);

// Imports the styles of the template named `name` into the open document and records
// the import; a failure only sets the message.
void take_template_styles(TemplateValues& values, Editor& editor, const docx::Document& template_document,
                          const std::string& name);

}  // namespace voru
