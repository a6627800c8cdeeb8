#pragma once

#include "MorrowMediation/Api/AdFormat.h"

namespace MorrowMediation::Core {

// Reports whether showing a full-screen ad took the player out of the game: the focus lost and
// regained around the show gives "switch_to_ad_activity" "True", a regain without a loss "False".
class AdActivityFocusEvents {
public:
    // Watches the next focus regain for an ad of this request format and then sends
    // "lib_ad_game_focused" once. (The loaded-ad form, which reads the format of the ad's request,
    // joins with the loaded ads.) Main thread.
    static void Watch(Api::AdFormat adStyle);
};

}  // namespace MorrowMediation::Core
