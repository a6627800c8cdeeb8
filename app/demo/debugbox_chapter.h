#pragma once

// The debug box itself on this session's log: the badge, the box on its console tab (portrait, then
// rotated), the console in a window of its own, an alert of each type, a message with three buttons
// and the legacy console in a bare immediate-mode area; written to demo-data/screens/box_*.png and
// their paths printed.
void RunDebugBoxChapter();
