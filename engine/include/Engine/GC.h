#pragma once

#include <functional>

namespace Engine {

// The scripting runtime's garbage collector. The stand-in counts full collections; what one does to
// the memory counters is scripted (null: nothing).
class GC {
public:
    static void Collect();
    static int CollectionCalls();
    static void SetCollectEffect(std::function<void()> effect);
};

}  // namespace Engine
