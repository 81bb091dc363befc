#pragma once
// Registers the embedded faces the way the application does: four document families, each
// its own face with the symbol face as fallback.

#include "platform/text_system.hpp"

namespace platform::testing {

struct DocumentFamilies {
    FamilyId regular, bold, italic, bold_italic, symbols;
};

DocumentFamilies register_document_fonts(TextSystem& text);

}  // namespace platform::testing
