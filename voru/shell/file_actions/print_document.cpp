/*
 * Turns the open document into a PDF in memory, writes it where the user chose and hands the path
 * to the launcher. Both questions, markup first and target second, come before any layout, so a
 * cancel at either one costs no work and writes no file. app.editor must hold a document.
 */
#include "voru/shell/file_actions/print_document.hpp"

#include "docx/package/files.hpp"
#include "voru/editor/review/change_review.hpp"
#include "voru/export/export_drawing.hpp"
#include "voru/export/pdf/write_pdf.hpp"
#include "voru/shell/app/action_support.hpp"
#include "voru/shell/documents/open_document.hpp"
#include "voru/shell/documents/save_document.hpp"

#include <array>
#include <span>

namespace voru {

namespace {

// The markup the PDF shows: the view's, or the user's answer when the document has
// tracked changes; none when the user cancelled.
std::optional<MarkupMode> chosen_markup(App& app) {
    const Editor& editor = *app.editor;
    if (tracked_changes(editor).empty()) return document_view(app).markup_mode;
    static const std::array<std::string, 3> buttons = {"Print markup", "Print without markup", "Cancel"};
    const std::optional<std::string> answer =
        app_dialogs(app).ask("Vorlan Voru", "This document has tracked changes. Print them marked?", buttons);
    // A dialog closed without an answer gives an empty optional, which equals neither label, so it
    // ends like Cancel.
    if (answer == buttons[0]) return MarkupMode::AllMarkup;
    if (answer == buttons[1]) return MarkupMode::NoMarkup;
    return std::nullopt;
}

}  // namespace

void print_document(App& app, platform::GuiContext& context) {
    const std::optional<MarkupMode> markup = chosen_markup(app);
    if (!markup) return;
    const Editor& editor = *app.editor;
    const std::string stem = file_stem(editor.display_name());
    static const platform::FileFilter pdf_filter{"PDF", {"pdf"}};
    const std::optional<std::filesystem::path> chosen =
        app_dialogs(app).save_file(pdf_filter, proposal_beside_document(editor, stem + ".pdf", environment_variable));
    if (!chosen) return;

    const PaintList pages = paint_document_for_export(app_layout_session(app, context), editor.document(),
                                                      editor.document_id(), editor.revision(), *markup);
    const std::string pdf = write_pdf(pages, stem);
    const auto bytes = std::as_bytes(std::span(pdf));
    // The bytes are only a view into pdf, which therefore has to outlive the write. A failure
    // leaves the earlier status text alone and returns before the viewer is started.
    if (auto written = docx::write_file_atomically(
            *chosen, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        !written) {
        app.error_message = "The PDF was not saved. " + written.error();
        return;
    }
    app.status_text = "Saved " + docx::file_name_string(*chosen) + " as a PDF.";
    // An error left from an earlier try would otherwise stand beside the news of this success.
    app.error_message.reset();
    // The PDF is saved either way; a viewer that does not start is not worth a message.
    (void)app_launcher(app).open_file(*chosen);
}

}  // namespace voru
