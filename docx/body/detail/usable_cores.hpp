#pragma once
// How many threads the work of one open can use.

#include <cstddef>

namespace docx {

// The cores this process may run on, at least one.
std::size_t usable_cores();

}  // namespace docx
