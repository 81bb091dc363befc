#pragma once
// The words of a written PDF with their boxes, as poppler's pdftotext reads them back
// (-bbox), and the pairs of words drawn over each other on a page.

#include "voru/export/pdf/tests/tools.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace voru::test {

struct PdfWord {
    std::string text;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // points from the page's top-left
};

using PdfPageWords = std::vector<PdfWord>;

inline std::string unescaped_html(std::string_view text) {
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&#39;", '\''}};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto entity = std::ranges::find_if(kEntities, [&](const auto& e) { return text.substr(i).starts_with(e.first); });
        if (entity != std::end(kEntities)) {
            out += entity->second;
            i += entity->first.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

inline float attribute_number(std::string_view tag, std::string_view name) {
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t at = tag.find(key);
    return at == std::string_view::npos ? 0.0F : std::stof(std::string(tag.substr(at + key.size())));
}

// The words of each page of the file, in pdftotext's reading order.
inline std::vector<PdfPageWords> pdf_page_words(const PdfFile& file) {
    const ToolResult result = run_tool({"pdftotext", "-bbox", "-enc", "UTF-8", file.path(), "-"});
    EXPECT_EQ(result.status, 0) << result.output;
    std::vector<PdfPageWords> pages;
    const std::string_view html = result.output;
    for (std::size_t at = 0; (at = html.find('<', at)) != std::string_view::npos;) {
        const std::size_t end = html.find('>', at);
        if (end == std::string_view::npos) break;
        const std::string_view tag = html.substr(at, end - at + 1);
        if (tag.starts_with("<page ")) {
            pages.emplace_back();
        } else if (tag.starts_with("<word ") && !pages.empty()) {
            const std::size_t close = html.find("</word>", end);
            if (close == std::string_view::npos) break;
            pages.back().push_back({unescaped_html(html.substr(end + 1, close - end - 1)), attribute_number(tag, "xMin"),
                                    attribute_number(tag, "yMin"), attribute_number(tag, "xMax"),
                                    attribute_number(tag, "yMax")});
        }
        at = end + 1;
    }
    return pages;
}

// The pairs of words on one page whose boxes share more than a quarter of the smaller
// box: a line drawn over another. Neighbouring words and lines only touch.
inline std::vector<std::pair<PdfWord, PdfWord>> overlapping_words(const PdfPageWords& words) {
    constexpr float kSharedShare = 0.25F;
    std::vector<std::pair<PdfWord, PdfWord>> pairs;
    const auto area = [](const PdfWord& w) { return std::max(w.x1 - w.x0, 0.0F) * std::max(w.y1 - w.y0, 0.0F); };
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            const PdfWord& a = words[i];
            const PdfWord& b = words[j];
            const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            if (w > 0 && h > 0 && w * h > kSharedShare * std::min(area(a), area(b))) pairs.emplace_back(a, b);
        }
    return pairs;
}

}  // namespace voru::test
