#pragma once
// Saving a copy of the document as a template; the open document stays as it is.

#include "voru/shell/app/app.hpp"

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

namespace voru {

// The package bytes of a template made from the document: the main part's content type
// changed to the template's (a macro-enabled document gives a macro-enabled template).
std::expected<std::vector<std::uint8_t>, std::string> template_bytes(const docx::Document& document);

// The save dialog ("{stem}.dotx", or ".dotm" for a document with macros), then the
// template written there.
void save_as_template(App& app);

}  // namespace voru
