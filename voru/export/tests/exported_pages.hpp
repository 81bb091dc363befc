#pragma once
// The pages the export draws of an editor's document, for tests that look at the
// lines and fills a table command makes visible.

#include "platform/text_system.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/export/export_drawing.hpp"

namespace voru::test {

inline PaintList exported_pages(const Editor& editor) {
    platform::TextSystem text;
    LayoutSession session{text};
    return paint_document_for_export(session, editor.document(), editor.document_id(), editor.revision(),
                                     MarkupMode::NoMarkup);
}

}  // namespace voru::test
