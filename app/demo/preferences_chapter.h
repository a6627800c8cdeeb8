#pragma once

// A few typed preferences kept across runs of the demo: a launch counter, the last launch time and a
// greeting. The second run prints what the first one stored; the archive is durable on return.
void RunPreferencesChapter();
