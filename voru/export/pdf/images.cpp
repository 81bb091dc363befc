#include "voru/export/pdf/images.hpp"

#include "voru/export/pdf/values.hpp"

#include "voru/export/pdf/content.hpp"
#include "voru/layout/paint/picture_decoding.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace voru {

namespace {

struct JpegFrame {
    int width = 0;
    int height = 0;
    int components = 0;
    bool adobe = false;
};

unsigned be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }

bool is_frame_marker(unsigned marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Moves `at` past the entropy-coded data of a scan, to the marker that ends it (stuffed
// zeros and restart markers are part of the data). False when the file ends first.
bool skip_scan_data(const unsigned char* b, std::size_t n, std::size_t& at) {
    while (at < n) {
        const void* mark = std::memchr(b + at, 0xFF, n - at);
        if (!mark || static_cast<const unsigned char*>(mark) + 1 >= b + n) return false;
        at = static_cast<std::size_t>(static_cast<const unsigned char*>(mark) - b);
        const unsigned next = b[at + 1];
        if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7)) return true;
        at += 2;
    }
    return false;
}

// The frame of a JPEG file that can be embedded as it is: baseline, extended or
// progressive DCT with 8-bit samples, 1, 3 or 4 components, within the picture limits,
// every segment whole and its scans complete up to the end-of-image marker. Other JPEG
// kinds (lossless, hierarchical, arithmetic-coded, 12-bit) and damaged files are left to
// the decoder, as viewers cannot draw them or would draw them cut.
std::optional<JpegFrame> embeddable_jpeg(std::string_view bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    std::optional<JpegFrame> frame;
    bool adobe = false;
    bool scanned = false;
    std::size_t p = 2;
    while (true) {
        if (p >= n || b[p] != 0xFF) return std::nullopt;
        while (p < n && b[p] == 0xFF) ++p;  // fill bytes
        if (p >= n) return std::nullopt;
        const unsigned marker = b[p++];
        if (marker == 0xD9) {
            if (!frame || !scanned) return std::nullopt;
            frame->adobe = adobe;
            return frame;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (marker == 0x00 || marker == 0xD8 || p + 2 > n) return std::nullopt;
        const std::size_t length = be16(b + p);
        if (length < 2 || length > n - p) return std::nullopt;
        const unsigned char* segment = b + p + 2;
        const std::size_t size = length - 2;
        p += length;
        if (marker == 0xEE && !frame && size >= 5 && std::memcmp(segment, "Adobe", 5) == 0) adobe = true;
        if (is_frame_marker(marker)) {
            if (frame || marker > 0xC2 || size < 6 || segment[0] != 8) return std::nullopt;
            const JpegFrame found{static_cast<int>(be16(segment + 3)), static_cast<int>(be16(segment + 1)), segment[5]};
            if ((found.components != 1 && found.components != 3 && found.components != 4) ||
                size != 6 + 3 * std::size_t(found.components) || !picture_size_allowed(found.width, found.height))
                return std::nullopt;
            frame = found;
        }
        if (marker == 0xDA) {
            if (!frame || size < 1 || segment[0] < 1 || segment[0] > 4 || size != 4 + 2 * std::size_t(segment[0]) ||
                !skip_scan_data(b, n, p))
                return std::nullopt;
            scanned = true;
        }
    }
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

std::optional<std::uint32_t> make_image_object(PdfExport& pdf, std::string_view bytes) {
    PdfDocument& document = pdf.document;
    if (const auto frame = embeddable_jpeg(bytes)) {
        const char* space = frame->components == 1 ? "DeviceGray" : frame->components == 4 ? "DeviceCMYK" : "DeviceRGB";
        PdfDict dict = image_dict(frame->width, frame->height, space, "DCTDecode");
        if (frame->components == 4 && frame->adobe) dict.set("Decode", PdfArray{1, 0, 1, 0, 1, 0, 1, 0});
        dict.set("Length", static_cast<std::int64_t>(bytes.size()));
        return document.add_stream(std::move(dict), std::string(bytes));
    }
    auto picture = decode_picture({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                                  pdf.picture_budget);
    if (!picture) return std::nullopt;
    const int width = picture->width;
    const int height = picture->height;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::string rgb(count * 3, '\0');
    std::string alpha(count, '\0');
    bool opaque = true;
    const std::uint8_t* px = picture->rgba.get();
    for (std::size_t i = 0; i < count; ++i) {
        rgb[3 * i] = static_cast<char>(px[4 * i]);
        rgb[3 * i + 1] = static_cast<char>(px[4 * i + 1]);
        rgb[3 * i + 2] = static_cast<char>(px[4 * i + 2]);
        alpha[i] = static_cast<char>(px[4 * i + 3]);
        opaque = opaque && px[4 * i + 3] == 255;
    }
    picture.reset();
    std::optional<std::uint32_t> mask;
    if (!opaque) {
        std::string data_mask = pdf.compressor.compress(alpha);
        PdfDict dict = image_dict(width, height, "DeviceGray", "FlateDecode");
        dict.set("Length", static_cast<std::int64_t>(data_mask.size()));
        mask = document.add_stream(std::move(dict), std::move(data_mask));
    }
    std::string data_rgb = pdf.compressor.compress(rgb);
    PdfDict dict = image_dict(width, height, "DeviceRGB", "FlateDecode");
    if (mask) dict.set("SMask", PdfRef{*mask});
    dict.set("Length", static_cast<std::int64_t>(data_rgb.size()));
    return document.add_stream(std::move(dict), std::move(data_rgb));
}

float finite_or_zero(float v) { return std::isfinite(v) ? v : 0.0f; }

std::string colour_operands(Rgb colour) { return pdf_colour(colour.r, colour.g, colour.b); }

// The light box drawn where a picture cannot be shown, its outline just inside the frame.
void write_placeholder(PdfPage& page, const PaintImage& image) {
    const float bottom = page.height - image.y - image.height;
    const auto box = [](float x, float y, float width, float height) {
        return pdf_number(x) + " " + pdf_number(y) + " " + pdf_number(width) + " " + pdf_number(height) + " re";
    };
    page.content += "q " + colour_operands(kPicturePlaceholderFill) + " rg " +
                    box(image.x, bottom, image.width, image.height) + " f " +
                    colour_operands(kPicturePlaceholderOutline) + " RG 1 w " +
                    box(image.x + 0.5f, bottom + 0.5f, std::max(image.width - 1, 0.0f),
                        std::max(image.height - 1, 0.0f)) +
                    " S Q\n";
}

}  // namespace

void write_image(PdfExport& pdf, PdfPage& page, const PaintImage& image) {
    const std::string_view bytes = image.bytes;
    auto it = pdf.image_objects.find(bytes);
    if (it == pdf.image_objects.end())
        it = pdf.image_objects.emplace(bytes, make_image_object(pdf, bytes)).first;
    if (!it->second) {
        write_placeholder(page, image);
        return;
    }
    const std::uint32_t object = *it->second;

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
    out += "re W n " + pdf_number(sw) + " 0 0 " + pdf_number(sh) + " " + pdf_number(ox) + " " +
           pdf_number(h - oy - sh) + " cm /" + resource->name + " Do Q\n";
}

}  // namespace voru
