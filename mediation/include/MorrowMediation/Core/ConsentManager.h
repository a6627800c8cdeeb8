#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace MorrowMediation::Core {

// An error of the consent form.
struct FormError {
    std::int32_t ErrorCode = 0;
    std::string Message;
};

// What the consent step is answered. The default is the editors' answer: ads allowed at once.
struct ConsentAnswers {
    bool canRequestAds = true;
    std::int32_t consentStatus = 3;
    bool privacyOptionsRequired = true;
    // Reported by the gathering.
    std::optional<FormError> gatherError;
    // The privacy-options form reports (the editors' form never does), with this error.
    bool privacyFormReports = false;
    std::optional<FormError> privacyFormError;

    static ConsentAnswers Allowed() { return {}; }
    static ConsentAnswers Refused() {
        ConsentAnswers answers;
        answers.canRequestAds = false;
        answers.consentStatus = 2;
        return answers;
    }
};

// Consent gathering as the editors answer it. The consent SDK's manager (update, form, events)
// replaces these answers; until then they are set by the host or a test (to refuse ads, say).
class ConsentManager {
public:
    using Callback = std::function<void(const std::optional<FormError>& error)>;

    // Main thread: writes "Gathering consent." and calls back at once.
    static void Gather(bool firstOpen, Callback callback);
    static bool CanRequestAds();
    static std::int32_t ConsentStatus();
    static bool PrivacyOptionsRequired();
    // Writes "Showing privacy options form."; calls back only when the answers say the form reports.
    static void ShowPrivacyOptionsForm(Callback callback);

    static void SetAnswers(ConsentAnswers answers);
    static ConsentAnswers Answers();
    static void ResetForTests();
};

}  // namespace MorrowMediation::Core
