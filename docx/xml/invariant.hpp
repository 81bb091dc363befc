#pragma once
// Broken internal invariants end the program, in every build: going on would write a
// damaged document.

namespace docx {

[[noreturn]] void invariant_failed(const char* what);

inline void expect_invariant(bool holds, const char* what) {
    if (!holds) invariant_failed(what);
}

}  // namespace docx
