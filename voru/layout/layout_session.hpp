#pragma once
// The layout state of one UI thread, owned by its caller and passed down to every layout
// and painting step: the text system, the document families registered in it and the
// current view flags.

#include "voru/layout/document_fonts.hpp"
#include "voru/layout/view_flags.hpp"

namespace platform {
class TextSystem;
}

namespace voru {

struct LayoutSession {
    // Registers the document fonts in `text`, which must outlive the session.
    explicit LayoutSession(platform::TextSystem& text) : text(text), families(install_fonts(text)) {}

    platform::TextSystem& text;
    DocumentFamilies families;
    ViewFlags view;
};

}  // namespace voru
