#pragma once

// Analytics: the launch event that waited for Firebase, events, a property, a purchase, a crash key and
// a network change, and the user profile kept across runs.
void RunAnalyticsChapter();
