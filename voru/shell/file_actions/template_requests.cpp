/*
 * Reads a template the user picks, opens it as a document and passes its styles to the Templates
 * pane. Failures go to the pane's own message, and an unreadable file and one that does not open
 * get the same text, without the underlying reason.
 */
#include "voru/shell/file_actions/template_requests.hpp"

#include "docx/xml/utf8.hpp"
#include "voru/editor/format/styles/template_styles.hpp"
#include "voru/panes/templates/template_panes.hpp"
#include "voru/shell/documents/open_document.hpp"
#include "voru/shell/app/read_file.hpp"

#include <utility>

namespace voru {

namespace {

// The file name of the path, bytes that are no UTF-8 shown as replacement characters.
std::string shown_file_name(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    std::string shown;
    // The loop has no step of its own: next_char_or_replacement moves at forward past what it has
    // read.
    for (std::size_t at = 0; at < name.size();) docx::append_utf8(shown, docx::next_char_or_replacement(name, at));
    return shown;
}

}  // namespace

void choose_template_styles(App& app) {
    TemplateValues& values = app.pane_states.of<TemplatePanesState>().templates;
    static const platform::FileFilter kTemplateFilter{"Voru template", {"dotx", "dotm", "docx", "docm"}};
    const std::optional<std::filesystem::path> chosen = app_dialogs(app).open_file(kTemplateFilter);
    if (!chosen) return;
    std::expected<std::vector<std::uint8_t>, std::string> bytes = read_file(*chosen);
    if (!bytes) {
        values.message = kTemplateNotUsable;
        return;
    }
    // The buffer is moved into the document, so bytes holds nothing to rely on after this.
    const std::expected<docx::Document, docx::DocxError> opened = docx::Document::open(std::move(*bytes));
    if (!opened) {
        values.message = kTemplateNotUsable;
        return;
    }
    take_template_styles(values, *app.editor, *opened, shown_file_name(*chosen));
}

}  // namespace voru
