#pragma once
// The window's title: the open document's name with a mark while it has unsaved changes.

#include "voru/shell/app.hpp"

#include <string>

namespace voru {

inline constexpr const char* kApplicationName = "Vorlan Voru";

// Whether the document differs from what was last read or written: a part beside the
// main text changed, or the body did.
bool has_unsaved_changes(const Editor& editor);

// "* Report.docx · Vorlan Voru" (no "* " when nothing is unsaved), or "Vorlan Voru"
// without a document.
std::string window_title(const App& app);

}  // namespace voru
