#pragma once
// The kind of list the selection starts in, as the Bullets and Numbering buttons show it.

#include "voru/editor/core/editor.hpp"

#include <cstdint>

namespace voru {

enum class ListKind : std::uint8_t { Bullet = 0, Numbered = 1, None = 2 };

// The list of the first selected paragraph: a bullet list when its first level is
// formatted "bullet", else a numbered one; None outside a list or without a selection.
// The numbering part is read only when the paragraph is in a list.
ListKind list_kind_at_selection(const Editor& editor);

}  // namespace voru
