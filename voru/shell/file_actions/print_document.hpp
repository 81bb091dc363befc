#pragma once
// Printing: the document written as a PDF where the user chooses, then opened in the
// desktop's viewer, from which it is printed.

#include "platform/gui_context.hpp"
#include "voru/shell/app/app.hpp"

namespace voru {

// Asks how to show tracked changes when there are any, then where to save the PDF.
void print_document(App& app, platform::GuiContext& context);

}  // namespace voru
