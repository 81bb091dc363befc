#include "voru/commands/records/border_choice.hpp"

#include "voru/commands/border_labels.hpp"

#include <string>

namespace voru {

std::string_view border_choice(const CommandMemory& memory, std::string_view button, std::string_view choice) {
    // "Borders" is the buttons' own label: it names no option of the menus.
    if (choice != "Borders" && border_label_sides(choice))
        return memory.border_choices.insert_or_assign(std::string(button), std::string(choice)).first->second;
    if (const auto found = memory.border_choices.find(button); found != memory.border_choices.end())
        return found->second;
    return button == "table.borders" ? "All borders" : "Bottom border";
}

}  // namespace voru
