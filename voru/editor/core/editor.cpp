#include "voru/editor/core/editor.hpp"

#include "docx/package/revision_settings.hpp"
#include "docx/package/settings.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/lexer.hpp"

#include <atomic>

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
        editor.selection = Selection{*caret, *caret};
    editor.tracking = docx::track_revisions(editor.document.package);
    const auto protection = editor.enforced_protection();
    editor.editing_blocked = protection && *protection != "trackedChanges";
    return editor;
}

std::optional<std::string> Editor::enforced_protection() const {
    const auto element = docx::setting_element(document.package, "w:documentProtection");
    if (!element) return std::nullopt;
    const auto start = element->substr(0, element->find('>'));
    const docx::ReferenceRules rules;
    const auto enforcement = docx::attribute_value(start, "w:enforcement");
    if (!enforcement) return std::nullopt;
    const std::string value = docx::decode_references(*enforcement, rules);
    if (value != "true" && value != "on" && value != "1") return std::nullopt;
    const auto edit = docx::attribute_value(start, "w:edit");
    return edit ? docx::decode_references(*edit, rules) : std::string("readOnly");
}

}  // namespace voru
