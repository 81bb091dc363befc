#include "platform/text.hpp"
#include "docx/tests/helpers.hpp"
