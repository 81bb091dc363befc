#pragma once
// The built-in templates of the Home screen: not files, but short lists of styled
// paragraphs written into a new blank document, so that they can carry today's date.

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

inline constexpr std::array<std::string_view, 6> kTemplateLabels = {
    "Blank document", "Letter", "Memo", "Meeting notes", "Calendar", "Report",
};

// One paragraph: a w:pStyle when `style` is not empty, one text run when `text` is not.
std::string template_paragraph_xml(std::string_view style, std::string_view text);

// The bytes of a new document made from template `index` on the local date `today`; an
// index past the last template gives the blank document. The error is the user's sentence.
std::expected<std::vector<std::uint8_t>, std::string> template_document(std::size_t index, const std::tm& today);

}  // namespace voru
