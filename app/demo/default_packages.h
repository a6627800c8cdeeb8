#pragma once

#include <vector>

#include "Foundation/GameServices/Manifest.h"

// The start-up as the demo links it: the packages in their fixed order (those of subsystems still to
// come join at their place: analysis, attribution, crash, privacy before the
// experiments; the three event extensions after them) and the generated settings' Inject.
std::vector<Foundation::GameServices::Manifest::PackageFactory> DefaultPackages();
void InjectGeneratedSettings();
