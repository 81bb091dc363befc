#pragma once
#include "voru/editor/editor.hpp"
