#include "platform/text_format.hpp"

namespace platform {

void LayoutJob::append(std::string_view piece, float leading_space, const TextFormat& format) {
    const std::size_t begin = text.size();
    text += piece;
    sections.push_back({begin, text.size(), leading_space, format});
}

}  // namespace platform
