#pragma once
#include "docx/body/body.hpp"
