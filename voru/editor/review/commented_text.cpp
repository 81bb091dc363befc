#include "voru/editor/review/commented_text.hpp"

#include "docx/body/run_helpers.hpp"
#include "docx/xml/lexer.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

namespace voru {

namespace {

constexpr std::string_view kRangeMark = "<w:commentRange";

// The open ranges of one walk and where the paragraph's current span began.
struct OpenRanges {
    std::set<std::string> ids;
    std::optional<std::size_t> from;
};

// Applies the range starts and ends a run's XML holds, in their order, at `offset`.
void apply_marks(std::string_view raw, std::size_t offset, std::size_t block, OpenRanges& open,
                 std::vector<CommentedSpan>& spans) {
    for (std::size_t at = raw.find(kRangeMark); at != std::string_view::npos; at = raw.find(kRangeMark, at + 1)) {
        const std::string_view rest = raw.substr(at + kRangeMark.size());
        const bool start = rest.starts_with("Start");
        if (!start && !rest.starts_with("End")) continue;
        const std::string_view tag = raw.substr(at, raw.find('>', at) - at);
        const std::optional<std::string_view> id = docx::attribute_value(tag, "w:id");
        if (!id) continue;
        if (start) {
            if (open.ids.empty()) open.from = offset;
            open.ids.emplace(*id);
        } else if (open.ids.erase(std::string(*id)) && open.ids.empty()) {
            if (open.from && offset > *open.from) spans.push_back({block, *open.from, offset});
            open.from.reset();
        }
    }
}

}  // namespace

std::vector<CommentedSpan> commented_spans(const docx::Body& body) {
    std::vector<CommentedSpan> spans;
    OpenRanges open;
    for (std::size_t block = 0; block < body.blocks.size(); ++block) {
        const docx::Paragraph* paragraph = body.blocks[block]->paragraph();
        if (!paragraph) continue;
        // Outside every range a paragraph without marks has no span: its characters need
        // no counting, which in a long document is nearly every paragraph.
        const bool marked = std::ranges::any_of(paragraph->runs, [](const docx::Run& run) {
            return run.raw && run.raw->find(kRangeMark) != std::string::npos;
        });
        if (open.ids.empty() && !marked) continue;
        if (!open.ids.empty()) open.from = 0;
        std::size_t offset = 0;
        for (const docx::Run& run : paragraph->runs) {
            if (run.raw && run.raw->find(kRangeMark) != std::string::npos)
                apply_marks(*run.raw, offset, block, open, spans);
            offset += docx::run_char_len(run);
        }
        if (open.from && offset > *open.from) spans.push_back({block, *open.from, offset});
        open.from.reset();
    }
    return spans;
}

}  // namespace voru
