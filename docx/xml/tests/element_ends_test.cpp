#include "docx/xml/element_ends.hpp"

#include "docx/xml/lexer.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace docx {
namespace {

// One scan of a text must give, for each start tag of the name, the end that reading
// that element on its own gives, and tell an element that never ends from one whose
// nested start tag never closes.
TEST(ElementEnds, AgreeWithReadingEachElementAlone) {
    struct Case {
        std::string text;
        std::vector<ElementEnds::Kind> kinds;  // of its start tags, in order
    };
    using enum ElementEnds::Kind;
    const Case cases[] = {
        {"<w:pPr><w:jc/></w:pPr><w:p><w:pPr/></w:p>", {Closed, Closed}},
        // Other names that start alike neither open nor close.
        {"<w:pPr><w:pPrChange><w:pPr>a</w:pPr></w:pPrChange></w:pPr>", {Closed, Closed}},
        {"<w:pPr>a</w:pPr >b</w:pPr></w:pPrx>", {Closed}},
        {"<w:pPr\tw:x=\"1\"><w:pPr\n/>w:pPr</w:pPr", {NoEnd, Closed}},
        // A name inside a tag already read is no tag.
        {"<w:pPr w:a=\"<w:pPr>\">x</w:pPr>", {Closed}},
        {"</w:pPr><w:pPr><w:jc/>", {NoEnd}},
        // The start tag that never closes is read alone, up to the end of the text.
        {"<w:pPr><w:pPr w:x=\"1\"", {Unclosed, Closed}},
    };
    for (const Case& c : cases) {
        ElementEnds ends(c.text, "w:pPr");
        std::vector<ElementEnds::Kind> kinds;
        for (std::size_t at = c.text.find("<w:pPr"); at != std::string::npos; at = c.text.find("<w:pPr", at + 1)) {
            const char after = at + 6 < c.text.size() ? c.text[at + 6] : 'x';
            if (after != '>' && after != '/' && !is_xml_space(after)) continue;
            if (c.text.find('"', 0) < at && at < c.text.rfind('"')) continue;  // inside an attribute value
            const ElementEnds::End end = ends.end_of(at);
            kinds.push_back(end.kind);
            EXPECT_EQ(end.end, end.kind == Closed ? element_end(c.text, at, "w:pPr") : c.text.size())
                << c.text << " at " << at;
        }
        EXPECT_EQ(kinds, c.kinds) << c.text;
    }
}

}  // namespace
}  // namespace docx
