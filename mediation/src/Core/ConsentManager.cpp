/*
 * Answers consent questions from one process-wide set of preset answers and shows no form itself.
 * SetAnswers replaces the set, the queries read a copy under the mutex, and a process reset
 * restores the defaults.
 */
#include "MorrowMediation/Core/ConsentManager.h"

#include <mutex>

#include "Engine/GameEngine.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "MorrowMediation/Core/MediationLog.h"

namespace MorrowMediation::Core {

namespace {
std::mutex g_mutex;
ConsentAnswers g_answers;

void RegisterReset() {
    static const bool registered = [] {
        Engine::GameEngine::RegisterProcessReset(&ConsentManager::ResetForTests);
        return true;
    }();
    (void)registered;
}
}  // namespace

void ConsentManager::Gather(bool /*firstOpen*/, Callback callback) {
    Foundation::GameServices::MainThreadSyncContext::CheckMainThread();
    MediationLog::Info("Gathering consent.");
    const ConsentAnswers answers = Answers();
    // The callback runs before Gather returns and with the mutex free, so it may call back into
    // ConsentManager.
    if (callback) callback(answers.gatherError);
}

bool ConsentManager::CanRequestAds() {
    return Answers().canRequestAds;
}

std::int32_t ConsentManager::ConsentStatus() {
    return Answers().consentStatus;
}

bool ConsentManager::PrivacyOptionsRequired() {
    return Answers().privacyOptionsRequired;
}

void ConsentManager::ShowPrivacyOptionsForm(Callback callback) {
    MediationLog::Info("Showing privacy options form.");
    const ConsentAnswers answers = Answers();
    // With privacyFormReports false the callback is never called, so callers can't count on an
    // answer.
    if (answers.privacyFormReports && callback) callback(answers.privacyFormError);
}

void ConsentManager::SetAnswers(ConsentAnswers answers) {
    // Registering here is enough: until the first SetAnswers the defaults are still in place and
    // there is nothing to reset.
    RegisterReset();
    std::lock_guard lock(g_mutex);
    // The whole set is replaced, not merged, so a field the caller leaves alone returns to its
    // default.
    g_answers = std::move(answers);
}

ConsentAnswers ConsentManager::Answers() {
    std::lock_guard lock(g_mutex);
    return g_answers;
}

void ConsentManager::ResetForTests() {
    std::lock_guard lock(g_mutex);
    g_answers = ConsentAnswers{};
}

}  // namespace MorrowMediation::Core
