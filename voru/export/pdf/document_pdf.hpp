#pragma once
// One document file exported as PDF: opened, laid out, painted and written.

#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/paint/items/paint_items.hpp"
#include "voru/layout/session/view_flags.hpp"

#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

// The stages of one export, in the order they run.
enum class PdfExportStage { Open, Layout, Paint, Write };

struct DocumentPdf {
    PaintList drawing;  // the export drawing the file was written from
    std::string bytes;  // the PDF file
};

// The PDF of the package `bytes` with tracked changes shown in `markup`, or the
// sentence that says why the package could not be opened. `stage_done`, when given, is
// called as each stage ends; pages are laid out, painted and written on `threads`
// threads (0: one per usable core).
// The session's view flags are the same afterwards.
std::expected<DocumentPdf, std::string> export_document_pdf(LayoutSession& session, std::vector<std::uint8_t> bytes,
                                                            std::uint64_t document_id, std::string_view title,
                                                            MarkupMode markup,
                                                            const std::function<void(PdfExportStage)>& stage_done = {},
                                                            unsigned threads = 0);

}  // namespace voru
