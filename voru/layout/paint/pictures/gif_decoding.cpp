// GIF files through giflib: the first image, drawn on the canvas the file declares with
// what lies outside it, or is transparent in it, left transparent (a canvas far larger
// than the image shows the image alone).

#include "voru/layout/paint/pictures/picture_formats.hpp"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <memory>
#include <vector>

namespace voru {

namespace {

struct GifInput {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;

    static int read(GifFileType* gif, GifByteType* out, int size) {
        auto& input = *static_cast<GifInput*>(gif->UserData);
        const std::size_t count = std::min(static_cast<std::size_t>(std::max(size, 0)), input.bytes.size() - input.at);
        std::memcpy(out, input.bytes.data() + input.at, count);
        input.at += count;
        return static_cast<int>(count);
    }
};

struct GifClose {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifFile = std::unique_ptr<GifFileType, GifClose>;

// Moves `at` past a run of data sub-blocks and the empty block that ends it; false when
// the file ends first.
bool skip_sub_blocks(std::span<const std::uint8_t> bytes, std::size_t& at) {
    while (at < bytes.size()) {
        const std::size_t length = bytes[at++];
        if (length == 0) return true;
        if (length > bytes.size() - at) return false;
        at += length;
    }
    return false;
}

// Every block up to the end of the first image's data is whole: extensions, the image's
// descriptor, the colour tables and the data's sub-blocks. Walked before any pixel
// memory is taken, so that a file declaring a huge canvas it has no data for costs
// nothing.
bool first_image_whole(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kScreenDescriptorEnd = 13;
    constexpr std::uint8_t kExtension = 0x21;
    constexpr std::uint8_t kImage = 0x2C;
    auto colour_table = [](std::uint8_t flags) -> std::size_t { return (flags & 0x80) ? 3U << ((flags & 7) + 1) : 0; };
    if (bytes.size() < kScreenDescriptorEnd) return false;
    std::size_t at = kScreenDescriptorEnd + colour_table(bytes[10]);
    while (at < bytes.size()) {
        const std::uint8_t block = bytes[at++];
        if (block == kExtension) {
            if (at++ >= bytes.size() || !skip_sub_blocks(bytes, at)) return false;
            continue;
        }
        if (block != kImage || bytes.size() - at < 9) return false;
        const std::size_t table = colour_table(bytes[at + 8]);
        at += 9;
        // The colour table, then the data's code size and sub-blocks.
        if (table >= bytes.size() - std::min(at, bytes.size())) return false;
        at += table + 1;
        return skip_sub_blocks(bytes, at);
    }
    return false;
}

GifFile open_gif(GifInput& input) {
    int error = 0;
    return GifFile(DGifOpen(&input, &GifInput::read, &error));
}

// Skips extensions up to the first image's descriptor, noting the transparent colour a
// graphic control extension gives it (-1 for none).
bool read_to_first_image(GifFileType* gif, int& transparent) {
    while (true) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) != GIF_OK) return false;
        if (type == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) == GIF_OK;
        if (type != EXTENSION_RECORD_TYPE) return false;
        int code = 0;
        GifByteType* extension = nullptr;
        if (DGifGetExtension(gif, &code, &extension) != GIF_OK) return false;
        if (code == GRAPHICS_EXT_FUNC_CODE && extension && extension[0] >= 4)
            transparent = (extension[1] & 1) ? extension[4] : -1;
        while (extension)
            if (DGifGetExtensionNext(gif, &extension) != GIF_OK) return false;
    }
}

// Draws one row of colour indices at row `y` of the canvas, from column `left`. An index
// that is transparent, or past the colour table, leaves its pixel transparent.
void draw_row(const std::vector<GifPixelType>& row, int y, int left, int transparent, const ColorMapObject& colours,
              PictureSize size, std::uint8_t* rgba) {
    if (y < 0 || y >= size.height || left >= size.width) return;
    const int right = std::min<long long>(size.width, static_cast<long long>(left) + static_cast<long long>(row.size()));
    std::uint8_t* out = rgba + (std::size_t(y) * std::size_t(size.width) + std::size_t(left)) * 4;
    for (int x = left; x < right; ++x, out += 4) {
        const int index = row[std::size_t(x - left)];
        if (index == transparent || index >= colours.ColorCount) continue;
        const GifColorType& colour = colours.Colors[index];
        out[0] = colour.Red;
        out[1] = colour.Green;
        out[2] = colour.Blue;
        out[3] = 255;
    }
}

// A canvas far larger than the first image around it holds nothing but transparency, and
// costs a file nothing to declare: a hundred bytes could ask for hundreds of megabytes of
// pixels. Such a file shows its first image alone.
bool shows_first_image_alone(const GifFileType& gif) {
    constexpr long long kLargeCanvas = 1LL << 22;
    const long long canvas = static_cast<long long>(gif.SWidth) * gif.SHeight;
    const long long image = static_cast<long long>(gif.Image.Width) * gif.Image.Height;
    return canvas > kLargeCanvas && canvas > 4 * image;
}

PictureSize picture_size(const GifFileType& gif) {
    if (shows_first_image_alone(gif)) return {gif.Image.Width, gif.Image.Height};
    return {gif.SWidth, gif.SHeight};
}

// Reads the file's first image row by row, handing each to `draw` with the picture row
// it belongs on (interlaced rows put in place); every row is read, seen or not, so that
// data that ends early refuses the file. The picture's size, or none for a file that
// cannot be read so far or whose picture is not `expected` when that is given.
template <class Draw>
std::optional<PictureSize> read_first_image(std::span<const std::uint8_t> bytes, std::optional<PictureSize> expected,
                                            Draw&& draw) {
    GifInput input{bytes};
    const GifFile gif = open_gif(input);
    int transparent = -1;
    if (!gif || !read_to_first_image(gif.get(), transparent)) return std::nullopt;
    const GifImageDesc& image = gif->Image;
    const PictureSize picture = picture_size(*gif);
    if (expected && (picture.width != expected->width || picture.height != expected->height)) return std::nullopt;
    const ColorMapObject* colours = image.ColorMap ? image.ColorMap : gif->SColorMap;
    if (!colours || !picture_size_allowed(image.Width, image.Height) || image.Left < 0 || image.Top < 0)
        return std::nullopt;
    const bool alone = shows_first_image_alone(*gif);
    const int top = alone ? 0 : image.Top;
    const int left = alone ? 0 : image.Left;
    constexpr int kInterlaceStart[] = {0, 4, 2, 1};
    constexpr int kInterlaceStep[] = {8, 8, 4, 2};
    const bool interlaced = image.Interlace;
    std::vector<GifPixelType> row(static_cast<std::size_t>(image.Width));
    for (int pass = 0; pass < (interlaced ? 4 : 1); ++pass) {
        const int step = interlaced ? kInterlaceStep[pass] : 1;
        for (int y = interlaced ? kInterlaceStart[pass] : 0; y < image.Height; y += step) {
            if (DGifGetLine(gif.get(), row.data(), image.Width) != GIF_OK) return std::nullopt;
            draw(row, top + y, left, transparent, *colours);
        }
    }
    return picture;
}

}  // namespace

// The first image is read whole here already, before the canvas is taken: a huge canvas
// over an image whose data ends early costs no memory.
std::optional<PictureSize> gif_size(std::span<const std::uint8_t> bytes) {
    if (!first_image_whole(bytes)) return std::nullopt;
    const std::optional<PictureSize> size = read_first_image(bytes, std::nullopt, [](auto&&...) {});
    if (!size || !picture_size_allowed(size->width, size->height)) return std::nullopt;
    return size;
}

bool decode_gif(std::span<const std::uint8_t> bytes, PictureSize size, std::uint8_t* rgba) {
    return read_first_image(
               bytes, size,
               [&](const std::vector<GifPixelType>& row, int y, int left, int transparent,
                   const ColorMapObject& colours) { draw_row(row, y, left, transparent, colours, size, rgba); })
        .has_value();
}

}  // namespace voru
