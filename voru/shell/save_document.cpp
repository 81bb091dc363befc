#include "voru/shell/save_document.hpp"

#include "docx/package/files.hpp"
#include "voru/shell/open_document.hpp"

#include <array>
#include <utility>

namespace voru {

bool has_unsaved_changes(const Editor& editor) {
    const docx::Document& document = editor.document;
    // A body restored by undo to what it was before a save is unchanged against its own
    // source, but that is no longer the text on disk.
    return editor.unsaved_parts || document.body.is_changed() || document.body.parsed != document.stored_body;
}

std::string proposed_save_name(const std::string& display_name) {
    return docx::is_voru_file(display_name) ? display_name : display_name + ".docx";
}

platform::SaveProposal proposal_beside_document(const Editor& editor, std::string file_name) {
    platform::SaveProposal proposal{.file_name = std::move(file_name), .folder = std::nullopt};
    if (editor.path) {
        const std::filesystem::path folder = std::filesystem::path(*editor.path).parent_path();
        if (!folder.empty()) proposal.folder = folder;
    }
    return proposal;
}

// The undo history stays: each step keeps the text it was taken against, so undoing past
// a save brings the earlier text back and marks the document changed again.
bool App::save(bool save_as) {
    if (!editor) return false;
    std::filesystem::path target;
    if (save_as || !editor->path) {
        std::optional<std::filesystem::path> chosen = app_dialogs(*this).save_file(
            voru_document_filter(), proposal_beside_document(*editor, proposed_save_name(editor->display_name)));
        if (!chosen) return false;
        target = std::move(*chosen);
    } else {
        target = *editor->path;
    }

    // Serializing makes the document continue from the bytes it wrote; when they cannot
    // be written the document is put back, so that it still counts as unsaved.
    docx::Document before = editor->document;
    const auto bytes = editor->document.save_to_bytes();
    if (!bytes) {
        error_message = "Not saved. " + bytes.error().fmt();
        return false;
    }
    if (const auto written = docx::write_file_atomically(target, **bytes); !written) {
        editor->document = std::move(before);
        error_message = "Not saved. " + written.error();
        return false;
    }

    editor->unsaved_parts = false;
    editor->typing_marker.reset();
    editor->pending_format.reset();
    if (editor->selection) editor->selection = editor->normalize_selection(*editor->selection);
    editor->display_name = docx::file_name_string(target);
    home.loaded = false;  // the home screen reads its recent list again
    editor->path = target.native();
    status_text = "Saved";
    error_message.reset();
    return true;
}

bool App::ask_to_save_changes() {
    if (!editor || !has_unsaved_changes(*editor)) return true;
    static const std::array<std::string, 3> buttons = {"Save", "Don't save", "Cancel"};
    const std::optional<std::string> answer =
        app_dialogs(*this).ask("Vorlan Voru", "Save the changes to " + editor->display_name + "?", buttons);
    if (answer == "Don't save") return true;
    if (answer == "Save") return save(false);
    return false;
}

}  // namespace voru
