#pragma once

// The ad engine's debug commands from the Java side's thread, and a picture of a rewarded test ad.
void RunTestAdsChapter();
