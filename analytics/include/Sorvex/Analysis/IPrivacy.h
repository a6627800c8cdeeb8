#pragma once

#include "Sorvex/Analysis/IPrivacyWeb.h"
#include "Sorvex/Analysis/PrivacyAgreementType.h"

namespace Sorvex::Analysis {

// The privacy package: the user's answer to the privacy terms and the privacy pages. Main thread.
class IPrivacy {
public:
    virtual ~IPrivacy() = default;
    virtual bool PrivacyIsRefused() const = 0;
    virtual void SetPrivacyIsRefused(bool value) = 0;
    // The terms version the last answer was given to.
    virtual float PrivacyAgreedVersion() const = 0;
    // The current terms version (from the settings).
    virtual float PrivacyVersion() const = 0;
    virtual IPrivacyWeb* LoadPrivacyWeb() = 0;
    virtual IPrivacyWeb* OpenPrivacyWeb(PrivacyAgreementType privacyAgreementType) = 0;
    virtual void ReleasePrivacyWeb() = 0;
};

}  // namespace Sorvex::Analysis
