/*
 * Compares the open document with an earlier file and opens the result in its place as a document
 * without a file. Both bodies are compared as XML, and the marked body goes into a second document
 * read from the current one's saved bytes, so all but the body comes from the current document.
 * The user is asked about unsaved changes only after the comparison has succeeded. A failure on
 * the way sets the error message and leaves the editor as it was.
 */
#include "voru/shell/file_actions/compare_documents.hpp"

#include "docx/review/compare.hpp"
#include "voru/shell/app/action_support.hpp"
#include "voru/shell/documents/open_document.hpp"
#include "voru/shell/app/read_file.hpp"

namespace voru {

namespace {

constexpr const char* kNotRead = "That file could not be read. ";

// Reading and parsing failures both come back with the same opening words, so the caller can show
// the text as it is.
std::expected<docx::Document, std::string> read_document(const std::filesystem::path& path) {
    std::expected<std::vector<std::uint8_t>, std::string> bytes = read_file(path);
    if (!bytes) return std::unexpected(kNotRead + bytes.error());
    auto document = docx::Document::open(std::move(*bytes));
    if (!document) return std::unexpected(kNotRead + document.error().fmt());
    return std::move(*document);
}

}  // namespace

std::expected<ComparedDocument, std::string> compared_document(const docx::Document& original,
                                                               const docx::Document& current,
                                                               std::string_view author, std::string_view date) {
    const auto saved = saved_bytes_of_copy(current);
    if (!saved) return std::unexpected(saved.error());
    auto comparison = docx::compare_documents(original.body.to_xml(), current.body.to_xml(), author, date);
    if (!comparison) return std::unexpected(comparison.error());
    // A separate document takes the marked XML, which is how the current one stays untouched.
    auto result = docx::Document::open(*saved);
    if (!result) return std::unexpected(result.error().fmt());
    if (!result->body.adopt_xml(comparison->xml)) return std::unexpected(std::string("The result could not be made."));
    auto bytes = result->save_to_bytes();
    if (!bytes) return std::unexpected(bytes.error().fmt());
    return ComparedDocument{**bytes, comparison->changes};
}

void compare_with_earlier_version(App& app) {
    const std::optional<std::filesystem::path> chosen =
        app_dialogs(app).open_file(voru_document_filter(), "Choose the original to compare this document with");
    if (!chosen) return;
    std::expected<docx::Document, std::string> original = read_document(*chosen);
    if (!original) {
        app.error_message = original.error();
        return;
    }
    std::expected<ComparedDocument, std::string> compared =
        compared_document(*original, app.editor->document(), system_author_name(), utc_timestamp());
    if (!compared) {
        app.error_message = compared.error();
        return;
    }
    if (!app.ask_to_save_changes()) return;
    std::expected<Editor, std::string> opened = Editor::open(std::move(compared->bytes), std::nullopt, "Compare result.docx");
    if (!opened) {
        app.error_message = opened.error();
        return;
    }
    // Let go only now that the result has opened, so a result that cannot be opened does not cost
    // the user the current document.
    app.editor.reset();
    app.editor.emplace(std::move(*opened));
    app.editor->parts_changed();
    app.status_text = compared->differences == 0
                          ? "The two versions are the same."
                          : std::to_string(compared->differences) + " differences, shown as tracked changes.";
    app.side_pane = PaneKind::Changes;
}

}  // namespace voru
