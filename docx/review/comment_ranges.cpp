/*
 * Walks the tokens of a fragment once, keeping a running count of plain text characters and the
 * start of the outermost open run, and records a mark from these as it meets each one. The count
 * never goes down, so offsets never decrease along the result.
 */
#include "docx/review/comment_ranges.hpp"

#include "docx/xml/lexer.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_tokens.hpp"

namespace docx {

std::vector<CommentMark> comment_ranges(std::string_view xml) {
    std::vector<CommentMark> marks;
    int depth = 0;
    std::size_t run_start = 0;
    bool in_text = false;
    std::size_t count = 0;
    for (const XmlToken& token : xml_tokens(xml)) {
        const std::string_view text = xml.substr(token.start, token.end - token.start);
        switch (token.kind) {
            case XmlTokenKind::StartTag:
                if (token.name == "w:r") {
                    if (depth == 0) run_start = token.start;
                    ++depth;
                } else if (token.name == "w:t") {
                    in_text = true;
                }
                break;
            case XmlTokenKind::EndTag:
                // A stray end tag leaves the depth at 0, so the next run still sets run_start.
                if (token.name == "w:r")
                    depth = depth > 0 ? depth - 1 : 0;
                else if (token.name == "w:t")
                    in_text = false;
                break;
            case XmlTokenKind::Text:
                // Entities are decoded first, so &amp; counts as one character and not five.
                if (in_text) count += char_count(decode_entities(text));
                break;
            case XmlTokenKind::EmptyTag: {
                if (token.name == "w:br" || token.name == "w:tab") {
                    // Outside a run, w:tab is a tab stop in the paragraph properties and not a
                    // character.
                    if (depth > 0) ++count;
                    break;
                }
                const bool start = token.name == "w:commentRangeStart";
                const bool reference = token.name == "w:commentReference";
                if (!start && !reference && token.name != "w:commentRangeEnd") break;
                const auto id = attribute_value(text, "w:id");
                if (!id) break;
                CommentMark mark{std::string(*id), count, token.start, token.end,
                                 start       ? CommentMarkKind::RangeStart
                                 : reference ? CommentMarkKind::Reference
                                             : CommentMarkKind::RangeEnd};
                // Only the byte span widens to the outermost run; the offset stays that of the
                // mark itself. With "ab" before the reference in the same run, the offset is 2
                // more than at the start of the run.
                if (reference && depth > 0) {
                    mark.start = run_start;
                    mark.end = element_end(xml, run_start, "w:r");
                }
                marks.push_back(std::move(mark));
                break;
            }
            case XmlTokenKind::Other:
                break;
        }
    }
    return marks;
}

}  // namespace docx
