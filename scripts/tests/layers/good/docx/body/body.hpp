#pragma once
#include <string>
#include "docx/xml/lexer.hpp"
#include "run.hpp"
