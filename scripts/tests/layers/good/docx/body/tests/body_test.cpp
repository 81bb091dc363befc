#include "docx/body/body.hpp"
#include "docx/tests/helpers.hpp"
