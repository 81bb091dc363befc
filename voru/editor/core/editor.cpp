#include "voru/editor/core/editor.hpp"

#include "docx/package/revision_settings.hpp"
#include "voru/editor/core/protection.hpp"

#include <atomic>
#include <utility>

namespace voru {

namespace {

// Tells documents apart for the life of the process; ids are never reused.
std::atomic<std::uint64_t> next_document_id{0};

}  // namespace

std::expected<Editor, std::string> Editor::open(std::vector<std::uint8_t> bytes, std::optional<std::string> path,
                                                std::string display_name) {
    auto document = docx::Document::open(std::move(bytes));
    if (!document) return std::unexpected(document.error().fmt());
    Editor editor(std::move(*document));
    editor.display_name = std::move(display_name);
    editor.path = std::move(path);
    editor.document_id = next_document_id.fetch_add(1);
    if (auto caret = edge_paragraph_place(editor.document.body, std::nullopt, true))
        editor.selection_ = Selection{*caret, *caret};
    editor.tracking_ = docx::track_revisions(editor.document.package);
    editor.protection_ = docx::document_protection(editor.document.package);
    return editor;
}

void Editor::parts_changed() { unsaved_parts_ = true; }

void Editor::set_status(std::optional<std::string> sentence) { status_message_ = std::move(sentence); }

void Editor::clear_status() { status_message_.reset(); }

std::optional<std::string> Editor::take_status() { return std::exchange(status_message_, std::nullopt); }

void Editor::mark_saved() {
    unsaved_parts_ = false;
    typing_marker_.reset();
    pending_format_.reset();
    if (selection_) selection_ = normalize_selection(*selection_);
}

bool Editor::editing_blocked() const { return edit_refusal(*this, EditKind::Text).has_value(); }

void Editor::settings_changed() {
    unsaved_parts_ = true;
    ++revision;
    tracking_ = docx::track_revisions(document.package);
    if (!tracking_) document.body.revision.reset();
    const docx::DocumentProtection was = std::exchange(protection_, docx::document_protection(document.package));
    // Typing after the restriction changed is a step of its own, undone under the new one.
    if (protection_ != was) typing_marker_.reset();
}

}  // namespace voru
