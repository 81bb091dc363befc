#pragma once
// The body part of an undo step: what a restore needs to bring the body's text back
// exactly, also after a save or a full re-parse replaced the parsed source.

#include "docx/body/body.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace docx {

struct BodySnapshot {
    // The source the span indices refer to; shared, never copied.
    std::shared_ptr<const ParsedSource> parsed;
    std::vector<BlockPtr> blocks;  // shared with the body; copy on write keeps them intact
    SpanIndex span_index;  // shared with the body as well
    OptionalSharedText sectpr_override;
};

}  // namespace docx
