#pragma once
// Picture files decoded for the screen and for export, under one set of limits: a few
// bytes declaring a huge canvas, a cut file or many large pictures cannot take the
// memory or show memory that was never filled.

#include "voru/layout/paint/items/paint_colours.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>

namespace voru {

// The largest picture decoded: 16,384 pixels a side and 100 megapixels in all.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr long long kMaxPicturePixels = 100'000'000;

// What a picture that cannot be shown is drawn as, on screen and in exports: a light
// fill with a thin outline just inside its frame.
inline constexpr Rgb kPicturePlaceholderFill{241, 245, 249};
inline constexpr Rgb kPicturePlaceholderOutline{226, 232, 240};

// Whether a picture of `width` × `height` pixels is within the limits above.
bool picture_size_allowed(long long width, long long height);

// The decoded pixels one document may hold at once (8-bit RGBA): 512 MiB. Pictures past
// it are shown as placeholders.
class PictureBudget {
public:
    static constexpr std::size_t kBytes = std::size_t{512} << 20;

    // Takes `bytes` from what is left; false, taking nothing, when they do not fit.
    bool take(std::size_t bytes);
    // Whether `bytes` more would fit.
    bool has_room(std::size_t bytes) const { return bytes <= kBytes - used_; }
    void give_back(std::size_t bytes);
    std::size_t used() const { return used_; }

private:
    std::size_t used_ = 0;
};

// A picture's size in pixels, and the bytes its RGBA pixels take; beside them, what its
// decoder holds while it decodes (a JPEG decoded in several passes keeps its
// coefficients), which must fit in the budget too but is not taken from it.
struct PictureSize {
    int width = 0;
    int height = 0;
    std::size_t decoder_bytes = 0;
    std::size_t byte_size() const { return std::size_t(width) * std::size_t(height) * 4; }
};

struct DecodedPicture {
    struct Free {
        void operator()(std::uint8_t* pixels) const { std::free(pixels); }
    };
    int width = 0;
    int height = 0;
    std::unique_ptr<std::uint8_t, Free> rgba;  // rows top to bottom, 4 bytes a pixel

    std::size_t byte_size() const { return PictureSize{width, height}.byte_size(); }
    std::span<const std::uint8_t> pixels() const { return {rgba.get(), byte_size()}; }
};

// A PNG, JPEG, GIF or BMP file (told by its first bytes) as 8-bit RGBA of its pixel size,
// alpha not premultiplied, its memory taken from `budget`. None for any other format, a
// file the decoder cannot read to its end, one over the limits or past the budget.
std::optional<DecodedPicture> decode_picture(std::span<const std::uint8_t> bytes, PictureBudget& budget);

// decode_picture in two steps, for callers that decode on other threads: the size a
// file's header declares, taken from `budget` (none, taking nothing, where
// decode_picture would give none before decoding), then its pixels, taking nothing more.
std::optional<PictureSize> admit_picture(std::span<const std::uint8_t> bytes, PictureBudget& budget);
std::optional<DecodedPicture> decode_admitted_picture(std::span<const std::uint8_t> bytes, PictureSize size);

}  // namespace voru
