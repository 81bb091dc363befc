/*
 * Grows a job's text and its sections together.
 */
#include "platform/text_format.hpp"

namespace platform {

void LayoutJob::append(std::string_view piece, float leading_space, const TextFormat& format) {
    const std::size_t begin = text.size();
    text += piece;
    // Text put in without a section ends past the last section, so the piece then starts its own.
    if (leading_space == 0 && !sections.empty() && sections.back().end == begin && sections.back().format == format) {
        sections.back().end = text.size();
        return;
    }
    sections.push_back({begin, text.size(), leading_space, format});
}

}  // namespace platform
