#pragma once
#include <imgui_internal.h>
#include "platform/text.hpp"
#include "docx/body/body.hpp"
