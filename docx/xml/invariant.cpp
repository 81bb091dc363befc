/*
 * Prints the given reason to stderr, then aborts without returning.
 */
#include "docx/xml/invariant.hpp"

#include <cstdio>
#include <cstdlib>

namespace docx {

void invariant_failed(const char* what) {
    std::fprintf(stderr, "Vorlan Voru stopped: %s\n", what);
    std::abort();
}

}  // namespace docx
