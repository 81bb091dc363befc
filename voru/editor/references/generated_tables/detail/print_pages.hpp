#pragma once
// The page numbers the reference commands write into the document: those of the
// print layout, whatever the view shows.

#include "voru/editor/core/editor.hpp"
#include "voru/layout/session/layout_session.hpp"
#include "voru/layout/pages/page_numbering.hpp"

#include <cstdint>
#include <vector>

namespace voru::detail {

inline std::vector<std::uint32_t> print_page_numbers(LayoutSession& session, const Editor& editor) {
    return block_page_numbers(session, editor.document(), editor.document_id(), editor.revision());
}

}  // namespace voru::detail
