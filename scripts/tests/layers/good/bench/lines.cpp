#include <imgui.h>
#include "voru/layout/lines.hpp"
