#include "docx/xml/detail/scan.hpp"
#include "docx/tests/helpers.hpp"
#include <gtest/gtest.h>
