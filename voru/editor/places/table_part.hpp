#pragma once
// The part of the table at the caret that a selection command takes.

#include <cstdint>

namespace voru {

enum class TablePart : std::uint8_t { Cell, Row, Column, Table };

}  // namespace voru
