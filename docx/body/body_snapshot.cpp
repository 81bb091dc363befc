#include "docx/body/body_snapshot.hpp"

namespace docx {

BodySnapshot Body::snapshot() const { return {parsed, blocks, span_index, sectpr_override}; }

void Body::restore(const BodySnapshot& snapshot) {
    parsed = snapshot.parsed;
    blocks = snapshot.blocks;
    span_index = snapshot.span_index;
    sectpr_override = snapshot.sectpr_override;
    // The revision settings and the w:id counter stay: ids handed out since the
    // snapshot may still be in use elsewhere (a redo step, another part).
}

}  // namespace docx
