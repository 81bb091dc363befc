#pragma once
// One input taken as a picture file: decoded for the screen, and drawn into a PDF page
// (embedded as it is, decoded, or the placeholder). A picture that decodes is within
// the limits and decodes to the same pixels again; the PDF page always gets something
// drawn, and the same input gives the same page. The libFuzzer target calls it, and so
// does the unit test that replays the committed corpus. A broken invariant aborts.

#include "voru/export/pdf/images.hpp"
#include "voru/export/pdf/write_pdf.hpp"
#include "voru/layout/paint/pictures/picture_decoding.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace voru::fuzz {

inline void check_picture(bool holds) {
    if (!holds) std::abort();
}

inline std::string pdf_with_picture(std::string_view input) {
    PaintImage image;
    image.bytes = input;
    image.x = 10;
    image.y = 10;
    image.width = 100;
    image.height = 50;
    PaintPage page;
    page.width = 200;
    page.height = 200;
    page.items.push_back({image});
    return write_pdf({page}, "picture");
}

inline void run_picture_decoding(std::string_view input) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    PictureBudget budget;
    if (const auto picture = decode_picture(bytes, budget)) {
        check_picture(picture_size_allowed(picture->width, picture->height));
        check_picture(budget.used() == picture->byte_size());
        PictureBudget again_budget;
        const auto again = decode_picture(bytes, again_budget);
        check_picture(again && std::ranges::equal(again->pixels(), picture->pixels()));
    } else {
        check_picture(budget.used() == 0);
    }
    const std::string pdf = pdf_with_picture(input);
    check_picture(pdf.ends_with("%%EOF") && pdf == pdf_with_picture(input));
}

}  // namespace voru::fuzz
