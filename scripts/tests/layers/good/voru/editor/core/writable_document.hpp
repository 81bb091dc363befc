#pragma once
#include "voru/editor/core/editor.hpp"
