#include "voru/view/page_view.hpp"
