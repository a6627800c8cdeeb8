#pragma once

namespace Sorvex::Analysis {

// The stored privacy answer as the analytics services read it: the engine's stored preference
// "privacyIsAgreed" (1 or 0), yes when nothing is stored. The privacy package writes it through
// SetPrivacyIsRefused. Main thread, like the preferences.
class PrivacyState {
public:
    static constexpr const char* AgreedKey = "privacyIsAgreed";
    static constexpr const char* AgreedVersionKey = "privacyAgreedVersion";

    static bool IsPrivacyRefused();
    static void SetPrivacyIsRefused(bool refused);
};

}  // namespace Sorvex::Analysis
