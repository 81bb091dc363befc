// libFuzzer entry point for the fragment readers.

#include "docx/tests/fuzz/fragment_readers.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    docx::fuzz::run_fragment_readers(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
