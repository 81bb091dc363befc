// libFuzzer entry point for parsing and writing back a document body.

#include "docx/tests/fuzz/body_reader.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    docx::fuzz::run_body(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
