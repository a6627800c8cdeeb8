/*
 * Sends crash keys and the user id to Firebase Crashlytics. CrashModule raises an event for a key,
 * and the one FirebaseCrashService it owns, subscribed to that event, forwards it; the user id
 * goes to the service directly. Setting either one starts the module if needed. Each write runs as
 * a detached coroutine that waits for Firebase, and it is logged and dropped if Firebase did not
 * start successfully.
 */
#include "Sorvex/Analysis/CrashModule.h"

#include "PrefixedLog.h"
#include "Readiness.h"

#include <exception>

#include "Engine/Debug.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Sorvex/Analysis/Core/Utils/PlatformLoggers.h"
#include "Sorvex/Core/Utils/FirebaseUtil.h"
#include "Tasks/Unhandled.h"

namespace Sorvex::Analysis {

using Foundation::GameServices::InitResult;
using Foundation::GameServices::LogLevel;
using Foundation::GameServices::Status;

namespace {

constexpr const char* kFirebaseFailed = "Firebase init failed.";

// "{0,-20} : {1} => {2}".
std::string KeyLine(std::string_view label, const std::string& key, const std::string& value) {
    std::string line(label);
    // CRASH_KEY_SET has 13 characters and gets 7 spaces, CRASH_KEY_NO_SET has 16 and gets 4, so
    // the colons line up. Labels of 20 or more are left as they are.
    if (line.size() < 20) line.append(20 - line.size(), ' ');
    return line + " : " + key + " => " + value;
}

Tasks::Task<InitResult> FirebaseReady() {
    return detail::AwaitReadiness(::Sorvex::Core::Utils::FirebaseUtil::Instance().Initialize());
}

}  // namespace

FirebaseCrashService::FirebaseCrashService(CrashModule* module)
    : PackageService(module), life_(std::make_shared<std::atomic<bool>>(true)) {}

FirebaseCrashService::~FirebaseCrashService() {
    // Makes coroutines still waiting for Firebase return without using the service. Below, token 0
    // means that OnInitializing has not subscribed.
    life_->store(false, std::memory_order_release);
    if (token_ != 0 && MainModule != nullptr) MainModule->OnSetCrashKey().Unsubscribe(token_);
}

void FirebaseCrashService::Log(std::string_view text, LogLevel level) {
    auto* logger = MainModule != nullptr ? MainModule->Logger() : nullptr;
    if (logger != nullptr) detail::LogPrefixed(*logger, "|[Crashlytics]:", text, level);
}

void FirebaseCrashService::OnInitializing(CrashModule& module) {
    token_ = module.OnSetCrashKey().Subscribe([this](ICrash* sender, const CrashKey& key) { OnSetCrashKey(sender, key); });
    SetStatus(Status::Initialized);
}

void FirebaseCrashService::OnSetCrashKey(ICrash*, const CrashKey& key) {
    SetKeyAsync(this, life_, key);
}

void FirebaseCrashService::OnSetUserId(std::string identifier) {
    SetUserIdAsync(this, life_, std::move(identifier));
}

// life and key are copies owned by the coroutine, because the reference passed with the event may
// be invalid by the time Firebase is ready.
Tasks::FireAndForget FirebaseCrashService::SetKeyAsync(FirebaseCrashService* self,
                                                       std::shared_ptr<std::atomic<bool>> life, CrashKey key) {
    const InitResult ready = co_await FirebaseReady();
    if (!life->load(std::memory_order_acquire)) co_return;
    if (ready != InitResult::Success) {
        self->Log(KeyLine("CRASH_KEY_NO_SET", key.Key, kFirebaseFailed), LogLevel::Warn);
        co_return;
    }
    ::Platform::Firebase::Crashlytics::SetCustomKey(key.Key, key.Value);
    self->Log(KeyLine("CRASH_KEY_SET", key.Key, key.Value), LogLevel::Info);
}

Tasks::FireAndForget FirebaseCrashService::SetUserIdAsync(FirebaseCrashService* self,
                                                          std::shared_ptr<std::atomic<bool>> life,
                                                          std::string identifier) {
    const InitResult ready = co_await FirebaseReady();
    if (!life->load(std::memory_order_acquire)) co_return;
    if (ready != InitResult::Success) {
        self->Log("CRASH_USER_ID_NO_SET : " + identifier + " => " + kFirebaseFailed, LogLevel::Warn);
        co_return;
    }
    self->Log("CRASH_USER_ID_SET : " + identifier, LogLevel::Info);
    ::Platform::Firebase::Crashlytics::SetUserId(identifier);
}

CrashModule::CrashModule() = default;
CrashModule::~CrashModule() {
    owned_.reset();  // unsubscribes before the event goes
}

Foundation::GameServices::ILogger* CrashModule::Logger() const {
    // Never null, being the address of a reference.
    return &Core::Utils::PlatformLoggers::FirebaseLogger();
}

void CrashModule::Init() {
    MakeService();
    SetStatus(Status::Initialized);
}

void CrashModule::MakeService() {
    // Init and EnsureStarted both lead here, possibly on different threads. call_once builds one
    // service and makes the other callers wait for it; if building throws, the next call tries
    // again.
    std::call_once(serviceOnce_, [this] {
        owned_ = std::make_unique<FirebaseCrashService>(this);
        static_cast<Foundation::GameServices::IService&>(*owned_).Init();
        // Stored after Init and with release order, so a thread that acquires the pointer sees a
        // service already subscribed to crash keys.
        service_.store(owned_.get(), std::memory_order_release);
    });
}

void CrashModule::EnsureStarted() {
    {
        // One thread at a time tests for Idle, so two early callers do not both act on the same
        // Idle status.
        std::lock_guard lock(startMutex_);
        if (CurrentStatus() == Status::Idle) InitAPI();
    }
    // Also when another thread's start-up is still running: the one service exists after this.
    MakeService();
}

void CrashModule::SetCrashKey(std::string key, std::string value) {
    // Must precede the event, or the first key would be raised before the service has subscribed
    // and would not reach Crashlytics.
    EnsureStarted();
    onSetCrashKey_.Invoke(this, CrashKey(std::move(key), std::move(value)));
}

void CrashModule::SetUserId(std::string identifier) {
    EnsureStarted();
    if (ICrashService* service = CrashService()) service->OnSetUserId(std::move(identifier));
}

std::uint64_t CrashModule::AddOnSetCrashKey(CrashKeyHandler handler) {
    if (!handler) return 0;
    return onSetCrashKey_.Subscribe([handler = std::move(handler)](ICrash* sender, const CrashKey& key) {
        // An exception from the handler is reported and ends here, so it does not reach the caller
        // of SetCrashKey.
        try {
            handler(sender, key);
        } catch (...) {
            Tasks::ReportUnhandled(std::current_exception());
        }
    });
}

bool CrashModule::RemoveOnSetCrashKey(std::uint64_t token) {
    return onSetCrashKey_.Unsubscribe(token);
}

}  // namespace Sorvex::Analysis
