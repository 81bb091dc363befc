#pragma once
// What the side panes keep between frames: one value of each state type a row of
// pane_registry.cpp names, made the first time it is asked for and kept for the
// program's life, so a pane's fields survive closing and reopening it. Panes that share
// a state type (Find, Replace and Go to) share the one value.

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace voru {

class PaneStates {
public:
    template <class State>
    State& of() {
        auto [slot, made] = slots_.try_emplace(std::type_index(typeid(State)), nullptr, nullptr);
        if (made) slot->second = Slot(new State(), [](void* state) { delete static_cast<State*>(state); });
        return *static_cast<State*>(slot->second.get());
    }

private:
    using Slot = std::unique_ptr<void, void (*)(void*)>;
    std::unordered_map<std::type_index, Slot> slots_;
};

}  // namespace voru
