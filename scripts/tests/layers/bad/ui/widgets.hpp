#pragma once
#include "pdfedit/shaping.hpp"
