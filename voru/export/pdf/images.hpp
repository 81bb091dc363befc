#pragma once
// Pictures in PDF: one image object per distinct picture (JPEG files whose headers and
// scans check out embedded as they are, anything else decoded to RGB with a soft mask
// for transparency), clipped to the picture's frame and cropped.

#include "voru/export/pdf/export_state.hpp"
#include "voru/layout/paint/paint_items.hpp"

namespace voru {

// Appends the operators that paint the picture on the page; a picture that cannot be
// used (or is past the document's budget of decoded pictures) draws the placeholder.
void write_image(PdfExport& pdf, PdfPage& page, const PaintImage& image);

}  // namespace voru
