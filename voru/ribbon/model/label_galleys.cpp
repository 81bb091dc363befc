/*
 * Lays a text out on its first request and afterwards returns the kept galley. Static labels and
 * changing values have separate maps, and just the second has a limit. Both are emptied when
 * another text system is passed, so the getters check the system before they look anything up.
 */
#include "voru/ribbon/model/label_galleys.hpp"

namespace voru {

namespace {

// Enough for every value box of a tab with room to spare; past it the values start over.
constexpr std::size_t kMaxValues = 64;

std::shared_ptr<const platform::Galley> layout_label(platform::TextSystem& text, std::string_view label, float size,
                                                    platform::FamilyId family = platform::kProportional) {
    platform::TextFormat format;
    format.size = size;
    format.family = family;
    platform::LayoutJob job;
    job.append(label, 0, format);
    return text.layout(std::move(job));
}

}  // namespace

void LabelGalleys::use_system(platform::TextSystem& text) {
    if (system_ == &text) return;
    galleys_.clear();
    values_.clear();
    system_ = &text;
}

const platform::Galley& LabelGalleys::get(platform::TextSystem& text, std::string_view label, float size,
                                          platform::FamilyId family) {
    use_system(text);
    // operator[] puts in a null pointer for a new key, which the next line fills.
    std::shared_ptr<const platform::Galley>& galley = galleys_[{label, size, family}];
    if (!galley) galley = layout_label(text, label, size, family);
    return *galley;
}

const platform::Galley& LabelGalleys::get_value(platform::TextSystem& text, std::string_view value, float size) {
    use_system(text);
    const std::pair<std::string, float> key{value, size};
    if (const auto found = values_.find(key); found != values_.end()) return *found->second;
    // The 65th different value empties the whole map first, so a reference from an earlier call
    // should not be held across this one.
    if (values_.size() >= kMaxValues) values_.clear();
    return *values_.emplace(key, layout_label(text, value, size)).first->second;
}

// A text kept in two sizes appears twice.
std::vector<std::string> LabelGalleys::texts() const {
    std::vector<std::string> texts;
    for (const auto& [key, galley] : galleys_) texts.emplace_back(std::get<0>(key));
    for (const auto& [key, galley] : values_) texts.push_back(key.first);
    return texts;
}

}  // namespace voru
