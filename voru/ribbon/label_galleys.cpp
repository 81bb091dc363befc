/*
 * Lays out a label when it is first asked for at a given size and hands back the kept result
 * afterwards.
 */
#include "voru/ribbon/label_galleys.hpp"

namespace voru {

const platform::Galley& LabelGalleys::get(platform::TextSystem& text, std::string_view label, float size) {
    if (system_ != &text) {
        galleys_.clear();
        system_ = &text;
    }
    std::shared_ptr<const platform::Galley>& galley = galleys_[{label, size}];
    if (!galley) {
        platform::TextFormat format;
        format.size = size;
        platform::LayoutJob job;
        job.append(label, 0, format);
        galley = text.layout(std::move(job));
    }
    // The reference holds until a call with another text system empties the map.
    return *galley;
}

}  // namespace voru
