#pragma once
// Field markup for tests: the runs of complex fields and whole documents around them.

#include "docx/tests/body_test_support.hpp"

#include <string>
#include <string_view>

namespace docx::test {

inline std::string run(std::string_view inner) { return "<w:r>" + std::string(inner) + "</w:r>"; }
inline std::string text_run(std::string_view text) { return run("<w:t>" + std::string(text) + "</w:t>"); }
inline std::string fld_char(std::string_view type, std::string_view extra = "") {
    return run("<w:fldChar w:fldCharType=\"" + std::string(type) + "\"" + std::string(extra) + "/>");
}
inline std::string instr(std::string_view text) {
    return run("<w:instrText xml:space=\"preserve\">" + std::string(text) + "</w:instrText>");
}
// A complex field in five runs: begin, instruction, separate, result, end.
inline std::string complex_field(std::string_view instruction, std::string_view result) {
    return fld_char("begin") + instr(instruction) + fld_char("separate") + text_run(result) + fld_char("end");
}
inline std::string paragraph(std::string_view inner) { return "<w:p>" + std::string(inner) + "</w:p>"; }

}  // namespace docx::test
