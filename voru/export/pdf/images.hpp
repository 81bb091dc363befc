#pragma once
// Pictures in PDF: one image object per distinct picture (JPEG files whose headers and
// scans check out embedded as they are, anything else decoded to RGB with a soft mask
// for transparency), clipped to the picture's frame and cropped.

#include "voru/export/pdf/export_state.hpp"
#include "voru/layout/paint/pictures/jpeg_structure.hpp"
#include "voru/layout/paint/items/paint_items.hpp"
#include "voru/layout/paint/pictures/picture_decoding.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

// How a picture goes into the file, settled in order of first use so that the budget of
// decoded pictures runs out at the same picture however many threads make them.
struct PlannedPicture {
    std::string_view bytes;
    std::optional<JpegFrame> jpeg;  // a JPEG embedded as it is
    std::optional<PictureSize> decoded;  // otherwise the size taken from the budget to decode it
};
PlannedPicture plan_picture(std::string_view bytes, PictureBudget& budget);

// A picture's objects before they are numbered: the soft mask of a picture with
// transparency, then the image; no image when the picture cannot be used.
struct PictureStream {
    PdfDict dict;  // without "Length", set when the object is added
    std::string data;
};
struct PictureObjects {
    std::optional<PictureStream> mask;
    std::optional<PictureStream> image;
};
// Decodes and compresses the picture; it touches nothing shared, so pictures are made on
// several threads at once.
PictureObjects make_picture_objects(const PlannedPicture& picture, StreamCompressor& compressor);
// Adds the mask and then the image, the image referring to the mask; returns the image's
// number, or nothing when there is no image.
std::optional<std::uint32_t> add_picture_objects(PdfDocument& document, PictureObjects objects);

// Appends the operators that paint the picture on the page, whose object (or its lack)
// is in the export's image objects; a picture that cannot be used (or is past the
// document's budget of decoded pictures) draws the placeholder.
void write_image(const PdfExport& pdf, PdfPage& page, const PaintImage& image);

}  // namespace voru
