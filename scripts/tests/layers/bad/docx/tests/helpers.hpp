#pragma once
#include "platform/text.hpp"
