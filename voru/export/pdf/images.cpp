/*
 * Turns the pictures of a document into PDF image objects and paints them on pages. A picture
 * passes through three steps: plan_picture chooses between embedding the JPEG bytes and decoding,
 * make_picture_objects builds the streams, and add_picture_objects numbers them in the document.
 * write_image then finds the number through the export's image_objects, keyed by the picture's
 * bytes, so those entries must be in place before a page is written. A failure at any step leaves
 * no image object, and the page shows a placeholder box.
 */
#include "voru/export/pdf/images.hpp"

#include "voru/export/pdf/content.hpp"
#include "voru/export/pdf/values.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace voru {

namespace {

// A JPEG file embedded as it is: whole (see jpeg_frame), baseline, extended or
// progressive DCT with 8-bit samples and 1, 3 or 4 components. Other JPEG kinds
// (lossless, hierarchical, arithmetic-coded, 12-bit) are left to the decoder, as viewers
// cannot draw them.
std::optional<JpegFrame> embeddable_jpeg(std::string_view bytes) {
    const std::optional<JpegFrame> frame =
        jpeg_frame({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    // Markers up to 0xC2 cover the baseline, extended and progressive frames. A two-component file
    // must go to the decoder, since make_picture_objects would otherwise label it DeviceRGB.
    if (!frame || frame->marker > 0xC2 || frame->precision != 8 || frame->components == 2) return std::nullopt;
    return frame;
}

PdfDict image_dict(int width, int height, const char* colour_space, const char* filter) {
    return PdfDict{}
        .set("Type", pdf_name("XObject"))
        .set("Subtype", pdf_name("Image"))
        .set("Width", width)
        .set("Height", height)
        .set("ColorSpace", pdf_name(colour_space))
        .set("BitsPerComponent", 8)
        .set("Filter", pdf_name(filter));
}

// A NaN or infinite crop would spread through the divisions in write_image into the page's
// operands, so it counts as no crop on that side.
float finite_or_zero(float v) { return std::isfinite(v) ? v : 0.0f; }

std::string colour_operands(Rgb colour) { return pdf_colour(colour.r, colour.g, colour.b); }

// The light box drawn where a picture cannot be shown, its outline just inside the frame.
void write_placeholder(PdfPage& page, const PaintImage& image) {
    // Layout measures y down from the top of the page and PDF measures it up from the bottom: on a
    // page 792 high, a picture at y 100 and 50 high has its lower edge at 642.
    const float bottom = page.height - image.y - image.height;
    const auto box = [](float x, float y, float width, float height) {
        return pdf_number(x) + " " + pdf_number(y) + " " + pdf_number(width) + " " + pdf_number(height) + " re";
    };
    // A stroke 1 wide is centred on its path, so the outline is moved in by 0.5 and made 1 smaller
    // to stay within the frame. The clamp keeps a picture narrower than 1 from getting a negative
    // size.
    page.content += "q " + colour_operands(kPicturePlaceholderFill) + " rg " +
                    box(image.x, bottom, image.width, image.height) + " f " +
                    colour_operands(kPicturePlaceholderOutline) + " RG 1 w " +
                    box(image.x + 0.5f, bottom + 0.5f, std::max(image.width - 1, 0.0f),
                        std::max(image.height - 1, 0.0f)) +
                    " S Q\n";
}

}  // namespace

// The budget is touched only when the bytes cannot be embedded. The plan keeps a view, so the
// picture's bytes must outlive it until make_picture_objects has run.
PlannedPicture plan_picture(std::string_view bytes, PictureBudget& budget) {
    PlannedPicture planned{bytes, embeddable_jpeg(bytes), std::nullopt};
    if (!planned.jpeg)
        planned.decoded = admit_picture({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, budget);
    return planned;
}

PictureObjects make_picture_objects(const PlannedPicture& planned, StreamCompressor& compressor) {
    PictureObjects objects;
    if (const auto& frame = planned.jpeg) {
        const char* space = frame->components == 1 ? "DeviceGray" : frame->components == 4 ? "DeviceCMYK" : "DeviceRGB";
        PdfDict dict = image_dict(frame->width, frame->height, space, "DCTDecode");
        // Four-component JPEGs from Adobe software conventionally store their inks inverted. Each
        // "1 0" pair turns a component round, so that sample 0 reads as 1 and sample 255 as 0.
        if (frame->components == 4 && frame->adobe) dict.set("Decode", PdfArray{1, 0, 1, 0, 1, 0, 1, 0});
        objects.image = PictureStream{std::move(dict), std::string(planned.bytes)};
        return objects;
    }
    // Neither a JPEG nor a size from the budget: the empty result makes add_picture_objects return
    // nothing.
    if (!planned.decoded) return objects;
    auto picture = decode_admitted_picture(
        {reinterpret_cast<const std::uint8_t*>(planned.bytes.data()), planned.bytes.size()}, *planned.decoded);
    if (!picture) return objects;
    const int width = picture->width;
    const int height = picture->height;
    // Both factors are widened before multiplying, as an int product would overflow at 50000 by
    // 50000 pixels.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::string rgb(count * 3, '\0');
    std::string alpha(count, '\0');
    bool opaque = true;
    const std::uint8_t* px = picture->rgba.get();
    // PDF keeps transparency in a separate image, so the RGBA pixels are split in two. Pixel 2,
    // for example, is read from bytes 8 to 11 and goes to rgb 6 to 8 and alpha 2.
    for (std::size_t i = 0; i < count; ++i) {
        rgb[3 * i] = static_cast<char>(px[4 * i]);
        rgb[3 * i + 1] = static_cast<char>(px[4 * i + 1]);
        rgb[3 * i + 2] = static_cast<char>(px[4 * i + 2]);
        alpha[i] = static_cast<char>(px[4 * i + 3]);
        opaque = opaque && px[4 * i + 3] == 255;
    }
    // The decoded pixels are released before compression to lower the peak of memory; px is
    // dangling from here on, which is why the width and height were copied out.
    picture.reset();
    if (!opaque)
        objects.mask = PictureStream{image_dict(width, height, "DeviceGray", "FlateDecode"), compressor.compress(alpha)};
    objects.image = PictureStream{image_dict(width, height, "DeviceRGB", "FlateDecode"), compressor.compress(rgb)};
    return objects;
}

std::optional<std::uint32_t> add_picture_objects(PdfDocument& document, PictureObjects objects) {
    const auto add = [&](PictureStream& stream) {
        // The length is that of the data as stored, after compression, and has to be read before
        // the data is moved away.
        stream.dict.set("Length", static_cast<std::int64_t>(stream.data.size()));
        return document.add_stream(std::move(stream.dict), std::move(stream.data));
    };
    if (!objects.image) return std::nullopt;
    // The mask is added first because its number goes into the image's dictionary: a mask numbered
    // 7 gives an image numbered 8 with "/SMask 7 0 R".
    if (objects.mask) objects.image->dict.set("SMask", PdfRef{add(*objects.mask)});
    return add(*objects.image);
}

void write_image(const PdfExport& pdf, PdfPage& page, const PaintImage& image) {
    const auto it = pdf.image_objects.find(image.bytes);
    // A picture with no entry and one whose entry holds no number are treated alike.
    if (it == pdf.image_objects.end() || !it->second) {
        write_placeholder(page, image);
        return;
    }
    const std::uint32_t object = *it->second;

    // A picture repeated on a page reuses its resource name. New names come from the list's length
    // (Im0, Im1), so they stay distinct as long as nothing is removed from the list.
    auto resource = std::find_if(page.images.begin(), page.images.end(),
                                 [&](const ImageResource& r) { return r.object == object; });
    if (resource == page.images.end()) {
        page.images.push_back({"Im" + std::to_string(page.images.size()), object});
        resource = page.images.end() - 1;
    }

    const float left = finite_or_zero(image.crop_left);
    const float top = finite_or_zero(image.crop_top);
    const float right = finite_or_zero(image.crop_right);
    const float bottom = finite_or_zero(image.crop_bottom);
    // The crops are fractions of the whole picture, and vx and vy are the fractions left visible.
    // With a width of 100 and crops of 0.25 left and right, vx is 0.5, the whole picture is 200
    // wide and starts 50 left of the frame. The floor keeps the divisions below from zero or
    // negative divisors when the crops add up to 1 or more.
    const float vx = std::max(1.0f - left - right, 0.0001f);
    const float vy = std::max(1.0f - top - bottom, 0.0001f);
    const float sw = image.width / vx;
    const float sh = image.height / vy;
    const float ox = image.x - left * sw;
    const float oy = image.y - top * sh;
    const float h = page.height;
    std::string& out = page.content;
    out += "q ";
    for (float v : {image.x, h - image.y - image.height, image.width, image.height}) out += pdf_number(v) + " ";
    // The frame becomes the clip, then the matrix stretches the unit square in which PDF draws an
    // image to the uncropped size. Q drops both, so later items are unaffected.
    out += "re W n " + pdf_number(sw) + " 0 0 " + pdf_number(sh) + " " + pdf_number(ox) + " " +
           pdf_number(h - oy - sh) + " cm /" + resource->name + " Do Q\n";
}

}  // namespace voru
