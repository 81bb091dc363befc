#include "voru/editor/core/protection.hpp"

#include "docx/package/revision_settings.hpp"
#include "docx/package/settings.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/xml_elements.hpp"

#include <string_view>

namespace voru {

namespace {

constexpr std::string_view kCompatibilityMode =
    R"(<w:compatSetting w:name="compatibilityMode" w:uri="http://schemas.microsoft.com/office/word" w:val="15"/>)";

void settings_changed(Editor& editor) {
    editor.unsaved_parts = true;
    ++editor.revision;
}

// The w:compat text with the compatibility mode set and every other setting kept.
std::string with_compatibility_mode(const std::optional<std::string>& compat) {
    const std::string wrapped = "<w:compat>" + std::string(kCompatibilityMode) + "</w:compat>";
    if (!compat) return wrapped;
    const std::string_view text = *compat;
    for (const docx::ChildElement& child : docx::child_elements(text)) {
        if (child.name != "w:compatSetting") continue;
        const std::string_view element = text.substr(child.start, child.end - child.start);
        if (docx::attribute_value(docx::start_tag_of(element), "w:name") != "compatibilityMode") continue;
        std::string result(text.substr(0, child.start));
        result.append(kCompatibilityMode).append(text.substr(child.end));
        return result;
    }
    const std::string opened = docx::expand_empty_element(text, "w:compat");
    const std::size_t close = opened.find("</w:compat>");
    if (close == std::string::npos) return wrapped;
    std::string result = opened;
    result.insert(close, kCompatibilityMode);
    return result;
}

}  // namespace

std::optional<std::string> edit_refusal(const Editor& editor, EditKind kind) {
    const std::optional<std::string> protection = editor.enforced_protection();
    if (!protection) return std::nullopt;
    const bool allowed = *protection == "trackedChanges" ? kind != EditKind::Review
                         : *protection == "comments"     ? kind == EditKind::Comment
                                                         : false;
    if (allowed) return std::nullopt;
    return std::string(kEditingRestricted);
}

bool may_edit(Editor& editor, EditKind kind) {
    auto refusal = edit_refusal(editor, kind);
    if (!refusal) return true;
    editor.status_message = std::move(*refusal);
    return false;
}

bool tracking_forced(const Editor& editor) { return editor.enforced_protection() == "trackedChanges"; }

void toggle_track_changes(Editor& editor) {
    if (tracking_forced(editor)) {
        editor.status_message = "Track changes stays on while editing is restricted to tracked changes.";
        return;
    }
    if (!may_edit(editor, EditKind::Text)) return;
    const bool on = !docx::track_revisions(editor.document.package);
    if (auto written = docx::set_track_revisions(editor.document.package, on); !written) {
        editor.status_message = written.error();
        return;
    }
    editor.tracking = on;
    settings_changed(editor);
}

void set_document_protection(Editor& editor, const std::optional<std::string>& mode) {
    docx::Package& package = editor.document.package;
    std::optional<std::string> element;
    if (mode)
        element = R"(<w:documentProtection w:edit=")" + docx::escape_xml_attribute(*mode) + R"(" w:enforcement="1"/>)";
    if (auto written = docx::set_setting(package, "w:documentProtection", element); !written) {
        editor.status_message = written.error();
        return;
    }
    if (mode == "trackedChanges" && !docx::track_revisions(package))
        if (auto written = docx::set_track_revisions(package, true); !written) editor.status_message = written.error();
    editor.tracking = docx::track_revisions(package);
    settings_changed(editor);
}

void upgrade_compatibility_mode(Editor& editor) {
    if (!may_edit(editor, EditKind::Text)) return;
    docx::Package& package = editor.document.package;
    const std::string compat = with_compatibility_mode(docx::setting_element(package, "w:compat"));
    if (auto written = docx::set_setting(package, "w:compat", compat); !written) {
        editor.status_message = written.error();
        return;
    }
    settings_changed(editor);
}

}  // namespace voru
