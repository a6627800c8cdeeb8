#pragma once

// Pictures of the screen: the debug box's retained-mode window over this session's console lines, the
// same lines in an immediate-mode pass, and a test-mode ad page on the canvas; written to
// demo-data/screens/ and their paths printed.
void RunScreensChapter();
