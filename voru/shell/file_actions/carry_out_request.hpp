#pragma once
// Carrying out what the ribbon, menus, shortcuts, commands and panes asked of the shell:
// a pane shown or closed, a file action, the ribbon's tab, a document handed over, or the
// fields updated with the pages the print layout gives them.

#include "platform/gui_context.hpp"
#include "voru/commands/requests/ui_request.hpp"
#include "voru/shell/app/account_handoff.hpp"
#include "voru/shell/app/app.hpp"

namespace voru {

// Runs one request on the open document; results and failures go to the App's status
// and error messages. New, open, compare and a document handed over may replace the
// document. False when the request has to wait (for the unsaved-changes question);
// without a document only a document handed over, a pane shown and the ribbon's tab are
// carried out, the rest dropped.
bool carry_out_request(App& app, platform::GuiContext& context, const GetEnv& getenv, const UiRequest& request);

// Carries out every request made until now, and those they make in turn, in order; the
// ones that have to wait stay queued for the next frame. Run once a frame, after every
// panel has drawn.
void carry_out_requests(App& app, platform::GuiContext& context, const GetEnv& getenv);

// The text of another document put in after the caret's paragraph.
void insert_text_from_file_with_dialog(App& app);

// The document saved first when it has no file or unsaved changes, then handed to the
// mail program as the attachment of a new message.
void share_document(App& app);

}  // namespace voru
