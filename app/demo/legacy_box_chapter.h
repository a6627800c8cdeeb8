#pragma once

// Both debug boxes on the environment and settings pages, the legacy box's windows and alerts, as
// pictures under the demo's screens folder.
void RunLegacyBoxChapter();
