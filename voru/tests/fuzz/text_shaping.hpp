#pragma once
// One input taken as text: shaped for PDF in each document face and the symbol face
// (bidi runs, HarfBuzz), and laid out for the screen in one section of each face's
// family. Every advance is finite, and the screen layout has a row per line feed and
// puts the caret inside the text. The libFuzzer target calls it, and so does the unit
// test that replays the committed corpus. A broken invariant aborts.

#include "pdfedit/shape_text.hpp"
#include "platform/embedded_fonts.hpp"
#include "platform/galley.hpp"
#include "platform/text_system.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace voru::fuzz {

inline void check_text(bool holds) {
    if (!holds) std::abort();
}

inline void run_text_shaping(std::string_view input) {
    using platform::EmbeddedFont;
    for (const EmbeddedFont font : {EmbeddedFont::LiberationSansRegular, EmbeddedFont::LiberationSansBoldItalic,
                                    EmbeddedFont::DejaVuSans}) {
        for (const pdfedit::ShapedGlyph& glyph : pdfedit::shape_text(platform::embedded_font(font), input))
            check_text(std::isfinite(glyph.x_advance) && std::isfinite(glyph.x_offset) &&
                       std::isfinite(glyph.y_offset));
    }
    static platform::TextSystem text;
    platform::LayoutJob job;
    platform::TextFormat format;
    format.size = 11;
    job.append(input, 0, format);
    const auto galley = text.layout(std::move(job));
    const std::size_t line_feeds = static_cast<std::size_t>(std::ranges::count(input, '\n'));
    check_text(galley->rows().size() == line_feeds + 1);
    check_text(std::isfinite(galley->size().width) && std::isfinite(galley->size().height));
    check_text(galley->cursor_from_pos(galley->size().width / 2, galley->size().height / 2) <= input.size());
}

}  // namespace voru::fuzz
