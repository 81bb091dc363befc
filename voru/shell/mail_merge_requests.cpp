/*
 * Carries out the requests the mail merge pane leaves in its form state, taking each one out as it
 * is read so that it runs once.
 */
#include "voru/shell/mail_merge_requests.hpp"

#include "voru/mailmerge/recipient_list.hpp"
#include "voru/shell/open_document.hpp"
#include "voru/shell/read_file.hpp"

#include <utility>

namespace voru {

// Needs an open document, which the caller checks. Cancelling the dialog changes nothing.
void open_recipient_list_file(App& app) {
    static const platform::FileFilter kListFilter{"Comma separated values", {"csv", "txt"}};
    const std::optional<std::filesystem::path> chosen = app_dialogs(app).open_file(kListFilter);
    if (!chosen) return;
    std::expected<std::vector<std::uint8_t>, std::string> bytes = read_file(*chosen);
    if (!bytes) {
        app.editor->set_status("That file could not be read. " + bytes.error());
        return;
    }
    set_recipients_from_file(*app.editor, *bytes);
}

void mail_merge_requests(App& app) {
    MergePaneState& state = app.pane_forms.mail_merge;
    // The flag is cleared before the editor is tested, so a request made without a document is
    // dropped, not kept for later.
    if (std::exchange(state.open_list_file, false) && app.editor) open_recipient_list_file(app);
    if (std::optional<NewMergeDocument> made = std::exchange(state.new_document, std::nullopt))
        app.pending_open_from_bytes = {{std::move(made->bytes), std::move(made->name)}};
}

}  // namespace voru
