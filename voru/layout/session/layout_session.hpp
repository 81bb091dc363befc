#pragma once
// The layout state of one UI thread, owned by its caller and passed down to every layout
// and painting step: the text system, the document families registered in it, the
// current view flags and what one layout keeps for the next.

#include "voru/layout/session/document_fonts.hpp"
#include "voru/layout/session/view_flags.hpp"

#include <cstdint>
#include <memory>

namespace platform {
class TextSystem;
}

namespace voru {

class LineMemo;
struct LayoutCache;

struct LayoutSession {
    // Registers the document fonts in `text`, which must outlive the session.
    explicit LayoutSession(platform::TextSystem& text) : text(text), families(install_fonts(text)) {}
    // A session over families another session registered in `text`.
    LayoutSession(platform::TextSystem& text, const DocumentFamilies& families) : text(text), families(families) {}

    platform::TextSystem& text;
    DocumentFamilies families;
    ViewFlags view;
    // What layouts keep for the next one: each block's lines, and the last document
    // layout with its notes. Made by the first layout that needs them.
    std::shared_ptr<LineMemo> line_memo;
    std::shared_ptr<LayoutCache> layout_cache;
    // Body layouts run, whether or not their blocks came from the memo.
    std::uint64_t body_layouts = 0;
    // The threads a body layout breaks the lines of new paragraphs on (0: one per usable core).
    unsigned threads = 0;
};

}  // namespace voru
