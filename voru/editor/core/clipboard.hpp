#pragma once
// What Copy and Cut keep beside the plain text of the system clipboard, so that a
// paste of that same text brings its paragraph and run formatting back, and the
// matches Find reports.

#include "voru/editor/places/places.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace voru {

// The selected part of one run: its characters and a copy of its w:rPr text.
struct CopiedPiece {
    std::string text;
    std::string rpr;
};

// One paragraph of a copy: its w:pPr text, without a section break or a tracked
// property change, and the pieces of its text runs. Or a table the copy holds
// whole: its block, shared (blocks are copied before they change).
struct CopiedParagraph {
    std::string ppr;
    std::vector<CopiedPiece> pieces;
    docx::BlockPtr table;
};

struct CopiedSelection {
    // The plain text exactly as the copy gave it to the system clipboard.
    std::string text;
    std::vector<CopiedParagraph> paragraphs;
};

inline constexpr std::size_t kClipboardHistoryLimit = 24;

// One occurrence of a searched text; offsets and length count characters.
struct FindMatch {
    ParagraphAddress paragraph;
    std::size_t start = 0;
    std::size_t length = 0;
    // In a paragraph kept as written: shown and selected, never replaced.
    bool kept = false;

    bool operator==(const FindMatch&) const = default;
};

}  // namespace voru
