/*
 * Puts an image file chosen in a dialog at the caret of the open document; a read or insert
 * failure becomes the App's error message.
 */
#include "voru/shell/file_actions/insert_picture.hpp"

#include "voru/shell/app/read_file.hpp"
#include "voru/shell/documents/open_document.hpp"

namespace voru {

namespace {

const platform::FileFilter& picture_filter() {
    static const platform::FileFilter filter{"Picture", {"png", "jpg", "jpeg", "gif", "bmp"}};
    return filter;
}

}  // namespace

// Needs an open document, since app.editor is dereferenced untested. A cancelled dialog leaves an
// earlier error message standing, while a successful insert clears it.
void insert_picture_from_file(App& app) {
    const std::optional<std::filesystem::path> chosen = app_dialogs(app).open_file(picture_filter());
    if (!chosen) return;
    const std::expected<std::vector<std::uint8_t>, std::string> bytes = read_file(*chosen);
    if (!bytes) {
        app.error_message = bytes.error();
        return;
    }
    if (std::expected<void, std::string> inserted = insert_picture_at_caret(*app.editor, *bytes); !inserted)
        app.error_message = inserted.error();
    else
        app.error_message.reset();
}

}  // namespace voru
