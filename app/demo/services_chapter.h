#pragma once

// The environment switch: a "-mode s" command delivered by the native runtime library from a worker
// thread, with the environment printed before and after.
void RunEnvironmentChapter();
