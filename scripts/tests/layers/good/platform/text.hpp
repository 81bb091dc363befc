#pragma once
#include <imgui.h>
#include "docx/xml/lexer.hpp"
