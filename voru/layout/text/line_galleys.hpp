#pragma once
// The galleys of a paragraph's lines, which every line of the paragraph shares: kept as
// they were shaped, or made again when read.
//
// A body paragraph keeps only its lines' positions; its glyphs are needed only when
// something draws, exports or hit-tests the lines. Such a paragraph's galleys are shaped
// again on first read by the same line building with the same inputs, kept while
// anything holds one of them, and the galleys of the paragraphs each thread read last
// stay as well, so a document of many pages keeps galleys only for the paragraphs
// being drawn.

#include "platform/galley.hpp"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace voru {

// A paragraph's galleys, one per line, by the lines' first characters, which increase;
// a galley given without starts stands for whatever line holds it.
struct ShapedLines {
    std::vector<std::uint32_t> starts;
    std::vector<std::shared_ptr<const platform::Galley>> galleys;
};

class LineGalleys {
public:
    // Makes the galleys of the same lines again: same breaks, same positions, same glyphs.
    using Remake = std::function<std::shared_ptr<const ShapedLines>()>;

    // Galleys kept as they are.
    static std::shared_ptr<const LineGalleys> kept(std::shared_ptr<const ShapedLines> lines);
    // One galley, for whatever line holds it (lines put together by hand).
    static std::shared_ptr<const LineGalleys> one(std::shared_ptr<const platform::Galley> galley);
    // Galleys made by `remake` when read.
    static std::shared_ptr<const LineGalleys> remade(Remake remake);

    explicit LineGalleys(std::shared_ptr<const ShapedLines> lines) : kept_(std::move(lines)) {}
    explicit LineGalleys(Remake remake) : remake_(std::move(remake)) {}
    LineGalleys(const LineGalleys&) = delete;
    LineGalleys& operator=(const LineGalleys&) = delete;

    // The galley of the line starting at character `start`; none when no line starts there.
    std::shared_ptr<const platform::Galley> of(std::uint32_t start) const;
    // Whether the galleys are made again when read.
    bool remakes() const { return static_cast<bool>(remake_); }

private:
    std::shared_ptr<const ShapedLines> lines() const;

    std::shared_ptr<const ShapedLines> kept_;
    Remake remake_;
    mutable std::atomic<std::weak_ptr<const ShapedLines>> last_;  // read by several threads
};

// Lets go of the remade galleys this thread kept because it read them last; those still
// held elsewhere stay.
void forget_recent_line_galleys();

}  // namespace voru
