#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;

// The game's packaged object templates, by name: each is a builder that makes a new instance (a root
// object at the origin). Cleared when an engine ends. Main thread.
class Prefabs {
public:
    using Builder = std::function<GameObject*()>;

    // Replaces a template of the same name.
    static void Register(std::string name, Builder builder);
    static bool Contains(std::string_view name);
    // A new instance; null when no template has the name.
    static GameObject* Instantiate(std::string_view name);
};

}  // namespace Engine
