/*
 * Takes a document package through four steps that each feed the next: open, lay out, paint,
 * write. A failed open is the one error returned, and no stage is reported then. The drawing is
 * handed back beside the bytes written from it.
 */
#include "voru/export/pdf/document_pdf.hpp"

#include "docx/document/document.hpp"
#include "voru/export/export_drawing.hpp"
#include "voru/export/pdf/write_pdf.hpp"

#include <utility>

namespace voru {

std::expected<DocumentPdf, std::string> export_document_pdf(LayoutSession& session, std::vector<std::uint8_t> bytes,
                                                            std::uint64_t document_id, std::string_view title,
                                                            MarkupMode markup,
                                                            const std::function<void(PdfExportStage)>& stage_done,
                                                            unsigned threads) {
    const auto done = [&](PdfExportStage stage) {
        if (stage_done) stage_done(stage);
    };
    auto document = docx::Document::open(std::move(bytes));
    if (!document) return std::unexpected(document.error().fmt());
    done(PdfExportStage::Open);

    DocumentPdf pdf;
    {
        // The print flags must hold for both layout and painting; the block ends them before
        // writing, which works from the drawing alone.
        const ScopedViewFlags print(session.view, print_view_flags(session.view, markup));
        // Layout is given no thread count, so the session carries it for that call.
        const unsigned session_threads = std::exchange(session.threads, threads);
        const ExportDrawingLayout laid_out = lay_out_export_drawing(session, *document, document_id, 1);
        session.threads = session_threads;
        done(PdfExportStage::Layout);
        pdf.drawing = paint_export_drawing(session, *document, laid_out, threads);
    }
    done(PdfExportStage::Paint);
    pdf.bytes = write_pdf(pdf.drawing, title, threads);
    done(PdfExportStage::Write);
    return pdf;
}

}  // namespace voru
