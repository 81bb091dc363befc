/*
 * Exports the page with the caret as a picture by way of a PDF held in memory. The document is
 * laid out and painted as for print, the PDF is written from that, and poppler renders the one
 * page into pixels. The page index is taken from the same layout that is painted, so the two
 * agree. The pixels are put into RGBA order, encoded, and only then written to the chosen file.
 */
#include "voru/shell/file_actions/export_page_png.hpp"

#include "docx/package/files.hpp"
#include "platform/snapshot.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/export/export_drawing.hpp"
#include "voru/export/pdf/write_pdf.hpp"
#include "voru/shell/app/action_support.hpp"
#include "voru/shell/documents/open_document.hpp"

#include <algorithm>
#include <memory>
#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

namespace voru {

namespace {

// A PDF point is 1/72 inch, so a page 612 points wide comes out 1224 pixels wide.
constexpr double kDotsPerInch = 144;  // two pixels per point
constexpr const char* kNotSaved = "The picture was not saved. ";

// The caret's top-level block: a caret in a table cell counts as in its table.
std::optional<std::size_t> caret_block(const Editor& editor) {
    if (!editor.selection()) return std::nullopt;
    return caret_top_block(editor);
}

}  // namespace

std::size_t page_index_of_block(std::span<const PageFrame> frames, std::size_t block) {
    std::size_t pages = 0;
    std::size_t counted = 0;
    for (const PageFrame& frame : frames) {
        const bool begins_before = frame.start_block < block || (frame.start_block == block && frame.start_line == 0);
        // Stopping at the first frame that begins later relies on the frames being in document
        // order.
        if (!begins_before) break;
        if (frame.column_offset == 0) ++pages;
        ++counted;
    }
    // The test for zero keeps the unsigned subtraction from wrapping round when no page was
    // counted.
    return counted == 0 || pages == 0 ? 0 : pages - 1;
}

std::expected<platform::RgbaImage, std::string> render_pdf_page(std::string_view pdf, std::size_t index) {
    // Poppler reads from the caller's bytes without copying them, so `pdf` has to outlive the
    // document and its page.
    std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(pdf.data(), static_cast<int>(pdf.size())));
    if (!document || document->is_locked()) return std::unexpected(std::string("The page could not be drawn."));
    if (index >= static_cast<std::size_t>(document->pages()))
        return std::unexpected(std::string("That page could not be drawn."));
    std::unique_ptr<poppler::page> page(document->create_page(static_cast<int>(index)));
    if (!page) return std::unexpected(std::string("The page could not be drawn."));
    poppler::page_renderer renderer;
    renderer.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing);
    renderer.set_image_format(poppler::image::format_argb32);
    const poppler::image image = renderer.render_page(page.get(), kDotsPerInch, kDotsPerInch);
    if (!image.is_valid() || image.width() <= 0 || image.height() <= 0)
        return std::unexpected(std::string("The page could not be drawn."));
    platform::RgbaImage rgba{.width = image.width(), .height = image.height(), .pixels = {}};
    rgba.pixels.resize(std::size_t(rgba.width) * std::size_t(rgba.height) * 4);
    // ARGB32 is one native-endian word a pixel: blue, green, red, alpha in memory here.
    for (int y = 0; y < rgba.height; ++y) {
        // Source rows are stepped by the image's own row length, which may include padding, while
        // the output rows are packed at four bytes a pixel.
        const auto* row = reinterpret_cast<const std::uint8_t*>(image.const_data()) + std::size_t(y) * image.bytes_per_row();
        std::uint8_t* out = rgba.pixels.data() + std::size_t(y) * std::size_t(rgba.width) * 4;
        for (int x = 0; x < rgba.width; ++x) {
            // Red and blue change places, while green and alpha stay: the bytes 10, 20, 30, 255
            // become 30, 20, 10, 255.
            out[4 * x] = row[4 * x + 2];
            out[4 * x + 1] = row[4 * x + 1];
            out[4 * x + 2] = row[4 * x];
            out[4 * x + 3] = row[4 * x + 3];
        }
    }
    return rgba;
}

void export_page_as_png(App& app, platform::GuiContext& context) {
    const Editor& editor = *app.editor;
    const std::string stem = file_stem(editor.display_name());
    static const platform::FileFilter png_filter{"PNG picture", {"png"}};
    const std::optional<std::filesystem::path> chosen =
        app_dialogs(app).save_file(png_filter, {.file_name = stem + ".png", .folder = std::nullopt});
    if (!chosen) return;

    LayoutSession& session = app_layout_session(app, context);
    std::size_t index = 0;
    PaintList pages;
    {
        // Layout and painting both happen within this scope, so they work under the same print
        // flags.
        const ScopedViewFlags print(session.view, print_view_flags(session.view, document_view(app).markup_mode));
        const ExportDrawingLayout laid_out =
            lay_out_export_drawing(session, editor.document(), editor.document_id(), editor.revision());
        // Without a selection the index stays 0 and the first page is exported.
        if (const std::optional<std::size_t> block = caret_block(editor))
            index = page_index_of_block(laid_out.pages.frames, *block);
        pages = paint_export_drawing(session, editor.document(), laid_out);
    }
    // The PDF is a temporary that lives to the end of this statement, which is long enough because
    // the image returned owns its pixels.
    const std::expected<platform::RgbaImage, std::string> image = render_pdf_page(write_pdf(pages, stem), index);
    if (!image) {
        app.error_message = kNotSaved + image.error();
        return;
    }
    // Encoded whole before the file is replaced, so that a failure keeps an older picture.
    const std::optional<std::vector<std::uint8_t>> encoded = platform::encode_image(*chosen, *image);
    if (!encoded) {
        app.error_message = std::string(kNotSaved) + "Choose a file name ending in .png.";
        return;
    }
    if (auto written = docx::write_file_atomically(*chosen, *encoded); !written) {
        app.error_message = kNotSaved + written.error();
        return;
    }
    // The index counts from 0, so index 0 is reported as page 1.
    app.status_text =
        "Saved page " + std::to_string(index + 1) + " as " + docx::file_name_string(*chosen) + ".";
}

}  // namespace voru
