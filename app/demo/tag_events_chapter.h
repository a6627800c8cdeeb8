#pragma once

// Tag events: the traffic-source tag from the campaign, eCPM tags from a few simulated fills and paid
// ads (once for life), the value histories kept in ".bytes" archives, and the user's strategy group.
void RunTagEventsChapter();
