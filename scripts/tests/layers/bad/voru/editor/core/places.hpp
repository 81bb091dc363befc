#pragma once
#include "voru/editor/review/comments.hpp"
