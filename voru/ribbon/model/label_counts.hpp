#pragma once
// The counts the Review tab's labels show ("Comments (3)", "Changes (12)"). Counting
// tracked changes reads every block of the document, far too much for every frame, so
// the counts are kept for the document and the revision they were taken at.

#include "voru/editor/core/editor.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace voru {

struct DocumentCounts {
    std::size_t comments = 0;
    std::size_t tracked_changes = 0;
};

class LabelCounts {
public:
    // The counts of the editor's document as it stands: taken afresh only when the
    // document or its revision differs from the last time.
    const DocumentCounts& of(const Editor& editor) const;
    // How often the counts were taken: once per revision, however many frames ask.
    std::uint64_t countings() const { return countings_; }

private:
    struct Counted {
        std::uint64_t document_id = 0;
        std::uint64_t revision = 0;
        DocumentCounts counts;
    };
    // Kept between frames for reading; taking them changes nothing anyone reads.
    mutable std::optional<Counted> counted_;
    mutable std::uint64_t countings_ = 0;
};

}  // namespace voru
