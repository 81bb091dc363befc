// libFuzzer entry point for decoding a picture for the screen and drawing it into a PDF page.

#include "voru/tests/fuzz/picture_decoding.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    voru::fuzz::run_picture_decoding(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
