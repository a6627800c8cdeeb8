#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Foundation/GameServices/Benchmark/PackageExtension.h"
#include "Foundation/GameServices/PackageService.h"
#include "Sorvex/Analysis/ICrash.h"
#include "Tasks/AtomicEvent.h"
#include "Tasks/Task.h"

namespace Sorvex::Analysis {

class CrashModule;

// Forwards crash keys and the user id to Firebase Crashlytics once Firebase is ready; when it is not,
// the key or id is dropped with a Warn line. Lines are "|[Crashlytics]:" + text on the Firebase logger.
class FirebaseCrashService final : public Foundation::GameServices::PackageService<CrashModule>,
                                   public ICrashService {
public:
    explicit FirebaseCrashService(CrashModule* module);
    ~FirebaseCrashService() override;

    bool Enable() const override { return true; }
    void OnSetCrashKey(ICrash* sender, const CrashKey& key) override;
    void OnSetUserId(std::string identifier) override;

protected:
    void OnInitializing(CrashModule& module) override;
    void Log(std::string_view text, Foundation::GameServices::LogLevel level) override;

private:
    static Tasks::FireAndForget SetKeyAsync(FirebaseCrashService* self, std::shared_ptr<std::atomic<bool>> life,
                                            CrashKey key);
    static Tasks::FireAndForget SetUserIdAsync(FirebaseCrashService* self, std::shared_ptr<std::atomic<bool>> life,
                                               std::string identifier);

    std::uint64_t token_ = 0;
    std::shared_ptr<std::atomic<bool>> life_;
};

// The crash package ("CrashModule"): registered like a package, started by the registry or by the first
// key or id, whichever comes first (once, also when two threads race).
class CrashModule final : public Foundation::GameServices::Benchmark::PackageExtension, public virtual ICrash {
public:
    static constexpr const char* ModuleId = "CrashModule";

    CrashModule();
    ~CrashModule() override;

    std::optional<std::string> Id() const override { return std::string(ModuleId); }
    std::optional<std::string> PackageId() const override { return std::nullopt; }
    Foundation::GameServices::ILogger* Logger() const override;

    void SetCrashKey(std::string key, std::string value) override;
    void SetUserId(std::string identifier) override;
    std::uint64_t AddOnSetCrashKey(CrashKeyHandler handler) override;
    bool RemoveOnSetCrashKey(std::uint64_t token) override;

    // The raw event, for the crash service.
    Tasks::AtomicEvent<ICrash*, const CrashKey&>& OnSetCrashKey() noexcept { return onSetCrashKey_; }
    // Absent until start-up.
    ICrashService* CrashService() const noexcept { return service_.load(std::memory_order_acquire); }

protected:
    void Init() override;

private:
    void EnsureStarted();
    void MakeService();

    Tasks::AtomicEvent<ICrash*, const CrashKey&> onSetCrashKey_;
    std::mutex startMutex_;
    std::once_flag serviceOnce_;
    std::unique_ptr<FirebaseCrashService> owned_;
    std::atomic<FirebaseCrashService*> service_{nullptr};
};

}  // namespace Sorvex::Analysis
