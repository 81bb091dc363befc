#include "voru/shell/documents/save_document.hpp"

#include "docx/package/files.hpp"
#include "voru/mailmerge/merge_preview.hpp"
#include "voru/shell/app/documents_folder.hpp"
#include "voru/shell/documents/open_document.hpp"

#include <algorithm>
#include <array>
#include <expected>
#include <optional>
#include <utility>

namespace voru {

bool has_unsaved_changes(const Editor& editor) {
    const docx::Document& document = editor.document();
    // A body restored by undo to what it was before a save is unchanged against its own
    // source, but that is no longer the text on disk.
    if (editor.unsaved_parts() || document.body.parsed != document.stored_body) return true;
    return editor.body_changed();
}

std::string proposed_save_name(const std::string& display_name) {
    return docx::is_voru_file(display_name) ? display_name : display_name + ".docx";
}

platform::SaveProposal proposal_beside_document(const Editor& editor, std::string file_name, const GetEnv& getenv) {
    platform::SaveProposal proposal{.file_name = std::move(file_name), .folder = std::nullopt};
    const std::filesystem::path folder =
        editor.path() ? std::filesystem::path(*editor.path()).parent_path() : std::filesystem::path();
    proposal.folder = folder.empty() ? documents_folder(getenv) : folder;
    return proposal;
}

namespace {

// The save dialog, proposing the document's name in its folder; the path chosen.
std::optional<std::filesystem::path> choose_save_path(App& app) {
    const Editor& editor = *app.editor;
    return app_dialogs(app).save_file(
        voru_document_filter(),
        proposal_beside_document(editor, proposed_save_name(editor.display_name()), environment_variable));
}

// Writes the document to `target` and makes it the document's file; the sentence saying
// why it could not.
// The undo history stays: each step keeps the text it was taken against, so undoing past
// a save brings the earlier text back and marks the document changed again.
std::expected<void, std::string> write_document(App& app, const std::filesystem::path& target) {
    Editor& editor = *app.editor;
    // While the merge preview is on, the letter is saved, never one recipient's copy.
    const LetterInDocument letter(editor);
    const std::expected<void, std::string> saved = editor.save_with(
        [&target](const std::vector<std::uint8_t>& bytes) { return docx::write_file_atomically(target, bytes); });
    if (!saved) return saved;
    editor.mark_saved();
    editor.saved_as(target.native(), docx::file_name_string(target));
    remember_in_recent_files(app, target);
    app.status_text = "Saved";
    app.error_message.reset();
    return {};
}

}  // namespace

std::expected<void, std::string> save_to_own_file(App& app) { return write_document(app, *app.editor->path()); }

// A save to the document's own file that fails says why and offers the save dialog at
// once, so that the changes can still go somewhere; the sentence stays when that is
// cancelled or fails too.
bool App::save(bool save_as) {
    if (!editor) return false;
    if (!save_as && editor->path()) {
        const std::expected<void, std::string> written = save_to_own_file(*this);
        if (written) return true;
        error_message = written.error();
    }
    const std::optional<std::filesystem::path> chosen = choose_save_path(*this);
    if (!chosen) return false;
    const std::expected<void, std::string> written = write_document(*this, *chosen);
    if (!written) error_message = written.error();
    return written.has_value();
}

std::string unsaved_changes_question(const Editor& editor) {
    return "Save the changes to " + editor.display_name() + "?";
}

bool App::ask_to_save_changes(AfterUnsavedQuestion then) {
    if (!editor || !has_unsaved_changes(*editor)) return true;
    if (unsaved_question) return false;
    if (!app_dialogs_available(*this)) {
        unsaved_question = then;
        return false;
    }
    const std::optional<std::string> label =
        app_dialogs(*this).ask("Vorlan Voru", unsaved_changes_question(*editor), kUnsavedChangesAnswers);
    return settle_unsaved_answer(*this, unsaved_answer_labelled(label));
}

UnsavedAnswer unsaved_answer_labelled(const std::optional<std::string>& label) {
    const auto found = label ? std::ranges::find(kUnsavedChangesAnswers, *label) : kUnsavedChangesAnswers.end();
    if (found == kUnsavedChangesAnswers.end()) return UnsavedAnswer::Cancel;
    return static_cast<UnsavedAnswer>(found - kUnsavedChangesAnswers.begin());
}

bool settle_unsaved_answer(App& app, UnsavedAnswer answer) {
    switch (answer) {
        case UnsavedAnswer::Save:
            return app.save(false);
        case UnsavedAnswer::DontSave:
            decline_saving(app);
            return true;
        case UnsavedAnswer::Cancel:
            break;
    }
    return false;
}

void decline_saving(App& app) {
    if (app.editor) app.changes_not_to_save = std::pair{app.editor->document_id(), app.editor->revision()};
}

}  // namespace voru
