/*
 * Takes the path from the dialog, the whole file into memory, then hands the bytes to the editor's
 * merge. A return before that last step leaves the recipients as they were; app.editor must hold a
 * document.
 */
#include "voru/shell/file_actions/mail_merge_requests.hpp"

#include "voru/mailmerge/recipient_list.hpp"
#include "voru/shell/documents/open_document.hpp"
#include "voru/shell/app/read_file.hpp"

namespace voru {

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

}  // namespace voru
