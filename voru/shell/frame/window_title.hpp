#pragma once
// The window's title: the open document's name with a mark while it has unsaved changes.

#include "voru/shell/app/app.hpp"

#include <string>

namespace voru {

inline constexpr const char* kApplicationName = "Vorlan Voru";

// "* Report.docx · Vorlan Voru" (no "* " when nothing is unsaved), or "Vorlan Voru"
// without a document.
std::string window_title(const App& app);

}  // namespace voru
