#pragma once
#include "voru/layout/lines.hpp"
