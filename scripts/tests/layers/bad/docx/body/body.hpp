#pragma once
#include "docx/xml/detail/scan.hpp"
#include <imgui.h>
