#pragma once

// Starts the ad-mediation engine from the shipped settings file (resources/morrow_mediation_config.json:
// AdMob, AppLovin and Aps, whose SDK start the demo's native side fails) in debug mode, prints its
// start-up lines and the networks that started, and keeps the adaptive-banner switch in the native
// store, so the second run shows what the first one stored.
void RunMediationChapter();
