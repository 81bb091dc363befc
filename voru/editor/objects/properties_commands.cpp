#include "voru/editor/objects/properties_commands.hpp"

#include "voru/editor/core/protection.hpp"
#include "voru/editor/core/writable_document.hpp"

#include <array>
#include <string>

namespace voru {

namespace {

using Text = std::string docx::DocumentProperties::*;

// The texts in the order of docx::DocumentProperty.
constexpr std::array<Text, 11> kTexts = {
    &docx::DocumentProperties::title,       &docx::DocumentProperties::subject,
    &docx::DocumentProperties::creator,     &docx::DocumentProperties::keywords,
    &docx::DocumentProperties::description, &docx::DocumentProperties::category,
    &docx::DocumentProperties::last_modified_by, &docx::DocumentProperties::created,
    &docx::DocumentProperties::modified,    &docx::DocumentProperties::company,
    &docx::DocumentProperties::manager,
};

}  // namespace

void save_document_properties(Editor& editor, const docx::DocumentProperties& values) {
    if (!may_edit(editor, EditKind::Untracked)) return;
    docx::Package& package = WritableDocument::of(editor).package;
    const docx::DocumentProperties now = docx::properties(package);
    bool saved = true;
    for (std::size_t i = 0; i < kTexts.size(); ++i)
        if (values.*kTexts[i] != now.*kTexts[i])
            saved &= docx::set_properties(package, static_cast<docx::DocumentProperty>(i), values.*kTexts[i]);
    if (values.pages != now.pages || values.words != now.words)
        saved &= docx::set_document_counts(package, values.pages, values.words);
    editor.set_status(saved ? kPropertiesSaved : kPropertiesNotSaved);
    editor.parts_rewritten();
}

}  // namespace voru
