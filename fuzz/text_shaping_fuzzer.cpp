// libFuzzer entry point for shaping text for PDF and laying it out for the screen.

#include "voru/tests/fuzz/text_shaping.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    voru::fuzz::run_text_shaping(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
