#pragma once

// The first frame awaited, a hop from a worker back to the main thread, and a timed wait.
void RunAsyncChapter();
