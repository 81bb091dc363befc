#include "voru/editor/core/editor.hpp"
#include "voru/editor/tests/support.hpp"
