#pragma once
#include "voru/editor/core/editor.hpp"
#include "voru/editor/core/writable_document.hpp"
