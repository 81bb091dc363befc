#pragma once
#include "docx/xml/detail/scan.hpp"
