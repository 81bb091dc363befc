#pragma once
// The headless page summary: one line per page frame with the first and last words the
// frame shows, for checking layout from scripts without a window.

#include <cstddef>
#include <string>
#include <string_view>

namespace voru {

// "{number}\t{first words} ... {last words}\n": the first eight and the last six words of
// the text, split at Unicode white space.
std::string page_summary_line(std::size_t number, std::string_view text);

}  // namespace voru
