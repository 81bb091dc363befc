/*
 * Finds the drawing at a character offset of a paragraph, then follows its relationship from the
 * main part to the stored bytes and copies them out with the crop. A step that finds nothing ends
 * the lookup with none.
 */
#include "voru/layout/paint/pictures/picture_images.hpp"

#include "docx/body/raw_runs.hpp"
#include "docx/package/relationships.hpp"

namespace voru {

std::optional<docx::DrawingProps> picture_drawing(std::span<const docx::BlockPtr> blocks, std::size_t index,
                                                  std::size_t char_index) {
    // A bookmark or field character may start at the picture's offset too: the drawing
    // is the first run there that holds one.
    for (const docx::RawRun& run : docx::raw_runs_with_offsets(blocks, index)) {
        if (run.offset != char_index) continue;
        if (auto drawing = docx::parse_drawing(run.xml)) {
            // The first drawing at the offset decides: if it has no picture relationship, later
            // runs there are not tried.
            if (!drawing->image_rel_id) return std::nullopt;
            return drawing;
        }
    }
    return std::nullopt;
}

std::optional<PaintImage> picture_image(const docx::Document& document, std::span<const docx::BlockPtr> blocks,
                                        std::size_t index, std::size_t char_index) {
    const auto drawing = picture_drawing(blocks, index, char_index);
    if (!drawing) return std::nullopt;
    // The dereference holds because picture_drawing returns only drawings whose image_rel_id is
    // set.
    auto bytes = docx::related_part_bytes(document.package, document.package.main_part(), *drawing->image_rel_id);
    if (!bytes) return std::nullopt;
    PaintImage image;
    image.bytes.assign(bytes->begin(), bytes->end());
    image.crop_left = drawing->crop.left;
    image.crop_top = drawing->crop.top;
    image.crop_right = drawing->crop.right;
    image.crop_bottom = drawing->crop.bottom;
    return image;
}

}  // namespace voru
