#pragma once
// The recent documents on the Home screen: the Recents and Favourites tabs over one row
// per matching document, with its name, folder, time of last use and star.

#include "voru/home/home_screen.hpp"

namespace voru {

void recent_list(HomeContext& home);

}  // namespace voru
