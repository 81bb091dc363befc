#pragma once
#include <imgui.h>
#include "voru/layout/lines.hpp"
#include "ui/widgets.hpp"
