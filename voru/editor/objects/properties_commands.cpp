/*
 * Compares the given property values with those the package holds and writes just the ones that
 * differ, inside an editor transaction that records no undo step. A table of member pointers lets
 * one loop walk the text properties, the table index doubling as the property's enum value.
 */
#include "voru/editor/objects/properties_commands.hpp"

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
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::None);
    if (!edit) return;
    docx::Package& package = edit->document().package;
    const docx::DocumentProperties now = docx::properties(package);
    // Writes are joined with &= and no early return, so a failed one does not stop those after it,
    // yet a single failure is enough to choose the not-saved message.
    bool saved = true;
    // The index is cast to docx::DocumentProperty, so reordering kTexts without the enum would
    // store a text under the wrong property.
    for (std::size_t i = 0; i < kTexts.size(); ++i)
        if (values.*kTexts[i] != now.*kTexts[i])
            saved &= docx::set_properties(package, static_cast<docx::DocumentProperty>(i), values.*kTexts[i]);
    if (values.pages != now.pages || values.words != now.words)
        saved &= docx::set_document_counts(package, values.pages, values.words);
    edit->parts_changed();
    edit->commit(kKeepCaretFormatAndCells, saved ? kPropertiesSaved : kPropertiesNotSaved);
}

}  // namespace voru
