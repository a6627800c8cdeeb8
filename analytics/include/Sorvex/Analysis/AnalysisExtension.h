/*
 * Shortcuts over the analysis interfaces: both SendEvent overloads pass the event on with the
 * sensitivity flag set to false, and a privacy check compares two version numbers.
 */
#pragma once

#include <string>
#include <vector>

#include "Sorvex/Analysis/EventParameter.h"
#include "Sorvex/Analysis/IAnalysis.h"
#include "Sorvex/Analysis/ICondition.h"
#include "Sorvex/Analysis/IPrivacy.h"

namespace Sorvex::Analysis {

struct AnalysisExtension {
    // The event, not sensitive.
    static void SendEvent(ICondition& source, std::string eventName, std::vector<EventParameter> parameters) {
        source.SendEvent(std::move(eventName), false, std::move(parameters));
    }
    static void SendEvent(IAnalysis& source, std::string eventName, std::vector<EventParameter> parameters) {
        static_cast<ICondition&>(source).SendEvent(std::move(eventName), false, std::move(parameters));
    }
    // The user's answer covers the current terms version.
    static bool PrivacyIsProcessed(const IPrivacy& privacy) {
        // Agreeing to version 3 covers terms 2 and 3; once the terms move to 4 the answer is
        // false.
        return privacy.PrivacyAgreedVersion() >= privacy.PrivacyVersion();
    }
};

}  // namespace Sorvex::Analysis
