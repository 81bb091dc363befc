// libFuzzer entry point for opening a package from bytes.

#include "docx/tests/fuzz/package_reader.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    docx::fuzz::run_package(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
