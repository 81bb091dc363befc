#pragma once
// Carrying out what a command asked of the shell: a pane shown or closed, a file action,
// or the fields updated with the pages the print layout gives them.

#include "platform/gui_context.hpp"
#include "voru/commands/requests/ui_request.hpp"
#include "voru/shell/account_handoff.hpp"
#include "voru/shell/app.hpp"

namespace voru {

// Runs one request on the open document; results and failures go to the App's status
// and error messages. New, open and compare may replace the document.
void carry_out_request(App& app, platform::GuiContext& context, const GetEnv& getenv, const UiRequest& request);

// The text of another document put in after the caret's paragraph.
void insert_text_from_file_with_dialog(App& app);

// The document saved first when it has no file or unsaved changes, then handed to the
// mail program as the attachment of a new message.
void share_document(App& app);

}  // namespace voru
