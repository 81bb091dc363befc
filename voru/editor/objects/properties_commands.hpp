#pragma once
// Saving the document's descriptive properties (title, author, company, ...) into its
// package. They live outside the text, so saving them takes no undo step.

#include "docx/package/document_properties.hpp"
#include "voru/editor/core/editor.hpp"

namespace voru {

inline constexpr const char* kPropertiesSaved = "Properties saved with the document.";
inline constexpr const char* kPropertiesNotSaved = "The properties could not be saved with the document.";

// Writes each text of `values` that differs from what the package holds now, and the
// page and word counts when either differs; the
// status message says whether they were saved. Refused like any edit while editing is
// restricted.
void save_document_properties(Editor& editor, const docx::DocumentProperties& values);

}  // namespace voru
