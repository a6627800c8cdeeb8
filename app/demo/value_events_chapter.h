#pragma once

#include <memory>

#include "Foundation/GameServices/IPackageAPI.h"

// Value events: paid ads, a purchase and game events turn into user value, eCPM and core events and
// attribution tracking; the totals and counts carry over to the next run.
void RunValueEventsChapter();

// The game's purchase package, a stand-in registered after the fixed packages.
std::shared_ptr<Foundation::GameServices::IPackageAPI> MakeDemoPurchaseService();
