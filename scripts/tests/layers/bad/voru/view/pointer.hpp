#pragma once
#include "voru/editor/core/writable_document.hpp"
