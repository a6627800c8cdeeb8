#pragma once

#include "Foundation/GameServices/InitResult.h"
#include "Tasks/Task.h"

namespace Foundation::GameServices {

// A package whose start-up callers can await. Derive from it virtually: AbstractPackage implements it,
// so a package interface such as IAnalysis that extends it needs no extra code in the package.
class IAwaitInit {
public:
    virtual ~IAwaitInit() = default;
    // Completes with Success once the package is Initialized, Failure once it failed; never faults.
    virtual Tasks::Task<InitResult> InitTask() = 0;
};

}  // namespace Foundation::GameServices
