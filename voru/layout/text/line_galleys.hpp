#pragma once
// The galleys of a body paragraph's lines, made again when read.
//
// A body paragraph keeps only its lines' positions: their glyphs are needed only when
// something draws, exports or hit-tests the lines. The galleys are shaped again on first
// read by the same line building with the same inputs, kept while anything holds one of
// them; and the galleys of the paragraphs each thread read last stay as well, so a
// document of many pages keeps galleys only for the paragraphs being drawn.

#include "platform/galley.hpp"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace voru {

// A paragraph's galleys, one per line, by the lines' first characters, which increase.
struct ShapedLines {
    std::vector<std::uint32_t> starts;
    std::vector<std::shared_ptr<const platform::Galley>> galleys;
};

// Made again on first read by a holder of the inputs; see paragraph_lines.hpp.
class LineGalleys {
public:
    LineGalleys() = default;
    LineGalleys(const LineGalleys&) = delete;
    LineGalleys& operator=(const LineGalleys&) = delete;

    // The galley of the line starting at character `start`, holding the paragraph's
    // galleys; none when no line starts there.
    std::shared_ptr<const platform::Galley> of(std::uint32_t start) const;

protected:
    ~LineGalleys() = default;  // held only as the holder of the inputs, which it is part of

private:
    // Makes the galleys of the same lines again: same breaks, same positions, same glyphs.
    virtual std::shared_ptr<const ShapedLines> remake() const = 0;
    std::shared_ptr<const ShapedLines> lines() const;

    mutable std::atomic<std::weak_ptr<const ShapedLines>> last_;  // read by several threads
};

// Lets go of the remade galleys this thread kept because it read them last; those still
// held elsewhere stay.
void forget_recent_line_galleys();

}  // namespace voru
