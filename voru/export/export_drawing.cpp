#include "voru/export/export_drawing.hpp"

#include "platform/cores.hpp"
#include "voru/editor/pages/pictures_on_pages.hpp"
#include "voru/layout/paint/pictures/picture_images.hpp"
#include "voru/layout/paint/text/text_box_shapes.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace voru {

namespace {

// An inline picture taller than the room on its page (alone on a page of its own) is cut
// at the page's bottom margin, `foot` points down the page, so that it never covers the footer.
void clip_to_foot(PaintImage& image, float foot) {
    const float over = image.y + image.height - foot;
    if (!(over > 0) || !(image.height > 0)) return;
    const float shown = std::max(foot - image.y, 0.0F);
    // The crop counts in fractions of the whole picture, of which the frame shows the
    // part between the top and bottom crops.
    image.crop_bottom += (1 - image.crop_top - image.crop_bottom) * (image.height - shown) / image.height;
    image.height = shown;
}

// The pictures and text boxes of every frame: text boxes behind or in front of the text
// by their wrapping, pictures as images from their package parts, read on `threads`
// threads (text boxes are laid out by the session's text system, on this thread only).
std::vector<FrameObjects> frame_objects(const ViewFlags& view, const docx::Document& document,
                                        std::span<const PlacedPicture> pictures, std::span<const PageFrame> frames,
                                        unsigned threads) {
    std::vector<std::optional<PaintImage>> images(pictures.size());
    platform::run_on_threads(pictures.size(), threads, [&](std::size_t i) {
        const PlacedPicture& picture = pictures[i];
        if (picture.frame >= frames.size() || picture.text_box) return;
        if (const docx::Body* container = container_of(document.body, picture.place.cell))
            images[i] = picture_image(document, container->blocks, picture.place.pos.block, picture.place.pos.at);
    });
    std::vector<FrameObjects> objects(frames.size());
    const float s = px_per_point(view);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const PlacedPicture& picture = pictures[i];
        if (picture.frame >= frames.size()) continue;
        FrameObjects& on_frame = objects[picture.frame];
        const FloatRect& rect = picture.screen_rect;
        if (picture.text_box) {
            PageShapes& layer = picture.wrap == docx::TextWrap::BehindText ? on_frame.behind : on_frame.front;
            push_text_block_shapes(layer, view, *picture.text_box, rect);
            continue;
        }
        std::optional<PaintImage>& image = images[i];
        if (!image) continue;
        const PageFrame& frame = frames[picture.frame];
        const PageRect& page = frame.page_rect;
        image->x = (rect.x0 - page.left) / s;
        image->y = (rect.y0 - page.top) / s;
        image->width = (rect.x1 - rect.x0) / s;
        image->height = (rect.y1 - rect.y0) / s;
        if (!picture.floating) clip_to_foot(*image, frame.setup.height - frame.setup.margin_bottom);
        on_frame.pictures.push_back({std::move(*image)});
    }
    return objects;
}

}  // namespace

ExportDrawingLayout lay_out_export_drawing(LayoutSession& session, const docx::Document& document,
                                           std::uint64_t document_id, std::uint64_t revision) {
    ExportDrawingLayout laid_out{lay_out_for_export(session, document, document_id, revision), {}};
    const ExportPages& pages = laid_out.pages;
    const std::vector<PlacedPicture> pictures =
        place_pictures_on_pages(pages.result.layout->blocks, pages.frames, document.body, session.view);
    laid_out.objects = frame_objects(session.view, document, pictures, pages.frames, session.threads);
    return laid_out;
}

PaintList paint_export_drawing(const LayoutSession& session, const docx::Document& document,
                               const ExportDrawingLayout& laid_out, unsigned threads) {
    ExportLayout layout = laid_out.pages.layout();
    layout.objects = laid_out.objects;
    return paint_pages(session, document, laid_out.pages.decorations, layout, threads);
}

PaintList paint_document_for_export(LayoutSession& session, const docx::Document& document, std::uint64_t document_id,
                                    std::uint64_t revision, MarkupMode markup) {
    const ScopedViewFlags print(session.view, print_view_flags(session.view, markup));
    return paint_export_drawing(session, document, lay_out_export_drawing(session, document, document_id, revision));
}

}  // namespace voru
