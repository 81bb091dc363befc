/*
 * Checks how read_table_look combines the w:val bits of w:tblLook with its named attributes,
 * comparing whole TableLook values.
 */
#include "docx/tables/table_look.hpp"

#include <gtest/gtest.h>
#include <string>

namespace docx {
namespace {

std::string look(std::string_view attributes) {
    return "<w:tblPr><w:tblLook " + std::string(attributes) + "/></w:tblPr>";
}

TEST(TableLook, AttributesThenBits) {
    struct Case {
        std::string tbl_pr;
        TableLook expected;
    };
    // A named attribute overrides its bit. 07E0 sets all six flags, yet lastRow="True" turns its
    // own off because the capital T does not read as true. An unreadable w:val such as zz sets
    // none.
    const Case cases[] = {
        {"", TableLook{}},
        {"<w:tblPr/>", TableLook{}},
        {look("w:val=\"04A0\""), {true, false, true, false, false, true}},
        {look("w:val=\"0020\" w:firstRow=\"0\""), {false, false, false, false, false, false}},
        {look("w:val=\"07E0\" w:lastRow=\"True\" w:noHBand=\"on\" w:lastColumn=\"true\""),
         {true, false, true, true, true, true}},
        {look("w:val=\"zz\" w:firstColumn=\"1\""), {false, false, true, false, false, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(read_table_look(c.tbl_pr), c.expected) << c.tbl_pr;
}

}  // namespace
}  // namespace docx
