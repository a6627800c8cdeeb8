#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Vantor::Box {

// One button of a message: its caption and what a press runs (may be empty).
struct MenuAction {
    MenuAction(std::string title, std::function<void()> action) : Title(std::move(title)), Action(std::move(action)) {}
    std::string Title;
    std::function<void()> Action;
};

}  // namespace Vantor::Box
