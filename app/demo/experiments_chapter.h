#pragma once

// The demo game's own experiment settings (two local, one remote), set before the package is made.
void ConfigureDemoExperiments();

// Experiments: the groups drawn at the first launch and kept at the next, the user property that
// carries them, a group forced for a moment as a tester would, and "join_exp" in the outbox.
void RunExperimentsChapter();
