#pragma once
// The schema order of the children of each property container. A name's index is
// its rank; set_property_child places a new child before the first sibling of
// higher rank.

#include "docx/xml/lexer.hpp"

namespace docx {

extern const OrderTable PPR_CHILD_ORDER;
extern const OrderTable RPR_CHILD_ORDER;
extern const OrderTable SECTPR_CHILD_ORDER;
extern const OrderTable NUMPR_CHILD_ORDER;
extern const OrderTable TCPR_CHILD_ORDER;
extern const OrderTable TRPR_CHILD_ORDER;
extern const OrderTable TBLPR_CHILD_ORDER;
extern const OrderTable TCBORDERS_CHILD_ORDER;
extern const OrderTable TBLBORDERS_CHILD_ORDER;
extern const OrderTable SETTINGS_CHILD_ORDER;
extern const OrderTable SETTINGS_CHILD_ORDER_WITHOUT_DOC_ID;
extern const OrderTable SETTINGS_CHILD_ORDER_EXTENDED;

}  // namespace docx
