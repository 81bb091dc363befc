#pragma once
// The rules that rewrite one just-finished word: an ellipsis, an em dash between two
// words, common misspellings, TWo INitial CApitals, an accidental caps lock, day names,
// and a capital at the start of a sentence or of a table cell. Pure text functions.

#include "voru/editor/text/autocorrect_switches.hpp"

#include <string>
#include <string_view>

namespace voru {

// `word` holds no white space; `prefix` is its paragraph's text before it. Returns the
// word after every rule its switch leaves on, each working on the one before's result;
// the word itself when no rule applies.
std::string rewrite_word(std::string_view word, std::string_view prefix, bool in_table_cell,
                         const AutoCorrectSwitches& switches);

}  // namespace voru
