#pragma once

// Loads an AppLovin rewarded unit (its network answers from a worker thread) and an AdMob interstitial
// through the controller's loads, shows both, and prints the request lines, the revenue events and the
// fill records. The request engine's strategies are not in yet: a first-fill waterfall of the demo
// stands for them.
void RunAdRequestsChapter();
