#include "voru/export/pdf/images.hpp"

#include "voru/export/pdf/values.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace voru {

namespace {

// Pictures come from untrusted documents: a few bytes can declare a huge canvas. The
// program's limit is 16,384 pixels a side; the whole picture is held to 100 megapixels.
constexpr int kMaxSide = 16384;
constexpr long long kMaxPixels = 100'000'000;

struct JpegFrame {
    int width = 0;
    int height = 0;
    int components = 0;
    bool adobe = false;
};

unsigned be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }

// The frame header of a JPEG file that can be embedded as it is: baseline, extended or
// progressive DCT with 8-bit samples. Other JPEG kinds (lossless, hierarchical,
// arithmetic-coded, 12-bit) are left to the decoder, as viewers cannot draw them.
std::optional<JpegFrame> jpeg_frame(std::string_view bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    if (n < 6 || b[0] != 0xFF || b[1] != 0xD8 || b[2] != 0xFF) return std::nullopt;
    bool adobe = false;
    std::size_t p = 2;
    while (p + 4 <= n) {
        if (b[p] != 0xFF) return std::nullopt;
        const unsigned m = b[p + 1];
        if (m == 0xD8 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
            p += 2;
            continue;
        }
        if (m == 0xFF) {
            p += 1;
            continue;
        }
        const unsigned length = be16(b + p + 2);
        if (m == 0xEE && p + 9 <= n && std::string_view(bytes.data() + p + 4, 5) == "Adobe") adobe = true;
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            if (p + 10 > n) return std::nullopt;
            if (m > 0xC2 || b[p + 4] != 8) return std::nullopt;
            return JpegFrame{static_cast<int>(be16(b + p + 7)), static_cast<int>(be16(b + p + 5)), b[p + 9], adobe};
        }
        if (m == 0xDA) return std::nullopt;
        p += 2 + length;
    }
    return std::nullopt;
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

struct StbiDone {
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

std::optional<std::uint32_t> make_image_object(PdfDocument& document, StreamCompressor& compressor,
                                               std::string_view bytes) {
    if (const auto frame = jpeg_frame(bytes)) {
        const char* space = frame->components == 1 ? "DeviceGray" : frame->components == 4 ? "DeviceCMYK" : "DeviceRGB";
        PdfDict dict = image_dict(frame->width, frame->height, space, "DCTDecode");
        if (frame->components == 4 && frame->adobe) dict.set("Decode", PdfArray{1, 0, 1, 0, 1, 0, 1, 0});
        dict.set("Length", static_cast<std::int64_t>(bytes.size()));
        return document.add_stream(std::move(dict), std::string(bytes));
    }
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) return std::nullopt;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<long long>(width) * height > kMaxPixels)
        return std::nullopt;
    std::unique_ptr<stbi_uc, StbiDone> pixels(stbi_load_from_memory(data, size, &width, &height, &channels, 4));
    if (!pixels) return std::nullopt;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::string rgb(count * 3, '\0');
    std::string alpha(count, '\0');
    bool opaque = true;
    const stbi_uc* px = pixels.get();
    for (std::size_t i = 0; i < count; ++i) {
        rgb[3 * i] = static_cast<char>(px[4 * i]);
        rgb[3 * i + 1] = static_cast<char>(px[4 * i + 1]);
        rgb[3 * i + 2] = static_cast<char>(px[4 * i + 2]);
        alpha[i] = static_cast<char>(px[4 * i + 3]);
        opaque = opaque && px[4 * i + 3] == 255;
    }
    pixels.reset();
    std::optional<std::uint32_t> mask;
    if (!opaque) {
        std::string data_mask = compressor.compress(alpha);
        PdfDict dict = image_dict(width, height, "DeviceGray", "FlateDecode");
        dict.set("Length", static_cast<std::int64_t>(data_mask.size()));
        mask = document.add_stream(std::move(dict), std::move(data_mask));
    }
    std::string data_rgb = compressor.compress(rgb);
    PdfDict dict = image_dict(width, height, "DeviceRGB", "FlateDecode");
    if (mask) dict.set("SMask", PdfRef{*mask});
    dict.set("Length", static_cast<std::int64_t>(data_rgb.size()));
    return document.add_stream(std::move(dict), std::move(data_rgb));
}

float finite_or_zero(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

void write_image(PdfExport& pdf, PdfPage& page, const PaintImage& image) {
    const std::string_view bytes = image.bytes;
    auto it = pdf.image_objects.find(bytes);
    if (it == pdf.image_objects.end())
        it = pdf.image_objects.emplace(bytes, make_image_object(pdf.document, pdf.compressor, bytes)).first;
    if (!it->second) return;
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
