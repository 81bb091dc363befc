#pragma once
// The layout keeps its rarely filled values (a block's line extents, a memo entry's
// table) as the document model does.

#include "docx/body/rare_optional.hpp"

namespace voru {

using docx::RareOptional;

}  // namespace voru
