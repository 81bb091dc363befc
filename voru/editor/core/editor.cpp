/*
 * Opens a document into an Editor and keeps its bookkeeping consistent when the text, settings or
 * saved state change. Replacing the body fits the selection to the new text and then raises the
 * revision, which the numbering and body-changed caches compare to decide whether their answers
 * still hold. Tracking and protection are copies read from the settings when a document opens, so
 * a settings change has to go through settings_changed to refresh them.
 */
#include "voru/editor/core/editor.hpp"

#include "docx/package/revision_settings.hpp"
#include "voru/editor/core/protection.hpp"

#include <atomic>
#include <utility>

namespace voru {

namespace {

// Tells documents apart for the life of the process; ids are never reused.
std::atomic<std::uint64_t> document_ids{0};

}  // namespace

std::expected<Editor, std::string> Editor::open(std::vector<std::uint8_t> bytes, std::optional<std::string> path,
                                                std::string display_name) {
    auto document = docx::Document::open(std::move(bytes));
    if (!document) return std::unexpected(document.error().fmt());
    Editor editor(std::move(*document));
    editor.display_name_ = std::move(display_name);
    editor.path_ = std::move(path);
    // When no place is found the selection stays empty, so callers cannot count on a caret after
    // opening.
    if (auto caret = edge_paragraph_place(editor.document().body, std::nullopt, true))
        editor.selection_ = Selection{*caret, *caret};
    editor.tracking_ = docx::track_revisions(editor.document().package);
    editor.protection_ = docx::document_protection(editor.document().package);
    return editor;
}

// fetch_add returns the value before the increment, so the first id is 0 and editors made on
// different threads still get distinct ones.
std::uint64_t Editor::next_document_id() { return document_ids.fetch_add(1); }

void Editor::saved_as(std::string path, std::string display_name) {
    path_ = std::move(path);
    display_name_ = std::move(display_name);
}

void Editor::rename_document(std::string display_name) { display_name_ = std::move(display_name); }

// Leaves the revision alone, unlike settings_changed.
void Editor::parts_changed() { unsaved_parts_ = true; }

// The early return comes before the selection and revision are touched, so rejected XML makes no
// cache stale.
bool Editor::show_body_xml(std::string_view xml) {
    if (!document_.body.adopt_xml(xml)) return false;
    fit_selection();
    ++revision_;
    return true;
}

void Editor::show_body(docx::Body body) {
    document_.body = std::move(body);
    fit_selection();
    ++revision_;
}

void Editor::set_status(std::optional<std::string> sentence) { status_message_ = std::move(sentence); }

void Editor::clear_status() { status_message_.reset(); }

// The exchange stores nullopt; merely moving the optional out would leave it engaged.
std::optional<std::string> Editor::take_status() { return std::exchange(status_message_, std::nullopt); }

std::vector<NumberingFinding> Editor::numbering_findings(std::vector<NumberingFinding> (*find)(const docx::Document&)) {
    NumberingCheckCache& cache = numbering_check_cache_;
    // A call arriving while `find` runs gets the previous findings instead of starting a second
    // rebuild. The cached revision starts empty, so even revision 0 is computed once.
    if (cache.busy || cache.revision == revision_) return cache.findings;
    cache.busy = true;
    cache.findings = find(document_);
    cache.revision = revision_;
    ++cache.rebuilds;
    cache.busy = false;
    return cache.findings;
}

void Editor::mark_saved() {
    unsaved_parts_ = false;
    typing_marker_.reset();
    pending_format_.reset();
    if (selection_) selection_ = normalize_selection(*selection_);
}

std::expected<docx::SharedBytes, docx::DocxError> Editor::save_to_bytes() { return document_.save_to_bytes(); }

// Leaves the unsaved-parts flag as it is; mark_saved is what clears it.
std::expected<void, std::string> Editor::save_with(const WriteBytes& write) {
    // The document continues from the bytes it serialized; when they cannot be written
    // it is put back, so that it still counts as unsaved.
    docx::Document before = document_;
    const auto bytes = document_.save_to_bytes();
    if (!bytes) return std::unexpected("Not saved. " + bytes.error().fmt());
    if (auto written = write(**bytes); !written) {
        document_ = std::move(before);
        return std::unexpected(std::move(written.error()));
    }
    return {};
}

void Editor::choose_border_line(const docx::BorderSpec& line) { border_line_ = line; }

void Editor::set_autosave(bool on) { autosave_ = on; }

void Editor::set_autocorrect(const AutoCorrectSwitches& switches) { autocorrect_ = switches; }

void Editor::set_autocorrect(AutoCorrectSwitch which, bool on) { autocorrect_[switch_index(which)] = on; }

bool Editor::body_changed() const {
    const void* source = document_.body.parsed.get();
    // The source is compared as well because saving can replace it without raising the revision:
    // an answer of true found at revision 7 must not survive a save still at 7.
    if (!body_changed_ || body_changed_->revision != revision_ || body_changed_->source != source)
        body_changed_ = BodyChangedMemo{revision_, source, document_.body.is_changed()};
    return body_changed_->changed;
}

bool Editor::editing_blocked() const { return edit_refusal(*this, EditKind::Text).has_value(); }

void Editor::settings_changed() {
    unsaved_parts_ = true;
    ++revision_;
    tracking_ = docx::track_revisions(document_.package);
    if (!tracking_) document_.body.revision.reset();
    // The exchange stores the new restriction and hands back the old one for the comparison.
    const docx::DocumentProtection was = std::exchange(protection_, docx::document_protection(document_.package));
    // Typing after the restriction changed is a step of its own, undone under the new one.
    if (protection_ != was) typing_marker_.reset();
}

}  // namespace voru
