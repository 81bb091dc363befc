#pragma once
#include "voru/shell/app.hpp"
