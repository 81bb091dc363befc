#pragma once
// Finds where the elements of one name end in a whole source text, in one pass over
// it, so that asking for the end of each of many nested elements stays linear.
// The matching is lexical like element_end's: "<name" followed by white space, "/"
// or ">" opens (unless its tag ends in "/>"), "</name>" closes.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docx {

class ElementEnds {
public:
    enum class Kind {
        Closed,  // `end` is just past the closing tag or "/>"
        NoEnd,  // the text ends before the element is closed
        Unclosed,  // a nested start tag of the same name has no ">"
    };
    struct End {
        std::size_t end = 0;
        Kind kind = Kind::Closed;
    };

    // `source` must outlive this object.
    ElementEnds(std::string_view source, std::string_view name);

    // Where the element whose start tag begins at `start` ends. For a kind other than
    // Closed, `end` is the length of the source.
    End end_of(std::size_t start);
    // Reads the source now rather than at the first end_of, after which end_of only
    // reads what this object holds (threads may share it).
    void build();

private:
    std::string_view source_;
    std::string name_;
    bool built_ = false;
    std::vector<std::pair<std::size_t, End>> ends_;  // by start offset
};

}  // namespace docx
