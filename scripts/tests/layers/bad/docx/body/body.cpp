#include "docx/body/body.hpp"
#include "docx/body/gone.hpp"
#include "docx/tests/helpers.hpp"
#include "docx/widgets/button.hpp"
