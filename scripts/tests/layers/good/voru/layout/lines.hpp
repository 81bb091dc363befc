#pragma once
#include "docx/body/body.hpp"
#include "platform/text.hpp"
