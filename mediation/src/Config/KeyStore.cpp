/*
 * Stores the mediation layer's small persistent values, such as first-open state, report flags and
 * per-level settings. Calls run from MediationKeyStore, which owns the keys and defaults, to
 * KeyStoreBackend, which forwards them to one process-wide backend. That backend is chosen on
 * first use: the bridge to the Java preferences on Android, the local preferences elsewhere. The
 * monitor mode is the exception, as it bypasses the backend and goes to LocalPrefs directly. A
 * mutex guards the creation and reset of the backend, not the reads and writes made through it.
 */
#include <memory>
#include <mutex>

#include "Engine/Application.h"
#include "Engine/GameEngine.h"
#include "MorrowMediation/Config/AndroidPrefsBridge.h"
#include "MorrowMediation/Config/KeyStoreBackend.h"
#include "MorrowMediation/Config/LocalPrefsBackend.h"
#include "MorrowMediation/Config/MediationKeyStore.h"
#include "MorrowMediation/Core/LocalPrefs.h"
#include "MorrowMediation/Core/MediationController.h"
#include "Platform/Mediation/PrefsManager.h"

namespace MorrowMediation::Config {

using Core::LocalPrefs;
using JavaPrefs = ::Platform::Mediation::PrefsManager;

// ---- LocalPrefsBackend ----

void LocalPrefsBackend::SetString(std::string_view key, std::string_view value) {
    // This backend adds nothing to LocalPrefs: key, value and default pass through unchanged, so
    // what is written here can also be read by code that calls LocalPrefs directly.
    LocalPrefs::SetString(key, value);
}
std::string LocalPrefsBackend::GetString(std::string_view key, std::string_view defaultValue) {
    return LocalPrefs::GetString(key, defaultValue);
}
void LocalPrefsBackend::SetInt(std::string_view key, std::int32_t value) {
    LocalPrefs::SetInt(key, value);
}
std::int32_t LocalPrefsBackend::GetInt(std::string_view key, std::int32_t defaultValue) {
    return LocalPrefs::GetInt(key, defaultValue);
}
void LocalPrefsBackend::SetFloat(std::string_view key, float value) {
    LocalPrefs::SetFloat(key, value);
}
float LocalPrefsBackend::GetFloat(std::string_view key, float defaultValue) {
    return LocalPrefs::GetFloat(key, defaultValue);
}
void LocalPrefsBackend::SetLong(std::string_view key, std::int64_t value) {
    LocalPrefs::SetLong(key, value);
}
std::int64_t LocalPrefsBackend::GetLong(std::string_view key, std::int64_t defaultValue) {
    return LocalPrefs::GetLong(key, defaultValue);
}
void LocalPrefsBackend::SetBool(std::string_view key, bool value) {
    LocalPrefs::SetBool(key, value);
}
bool LocalPrefsBackend::GetBool(std::string_view key, bool defaultValue) {
    return LocalPrefs::GetBool(key, defaultValue);
}

// ---- AndroidPrefsBridge ----

void AndroidPrefsBridge::EnsureLoaded() {
    // The Java class is loaded on first access, not at construction, so each getter and setter
    // must come through here before it touches JavaPrefs. A new accessor needs the same call.
    if (loaded_) return;
    JavaPrefs::LoadClass();
    // Set after LoadClass returns, so a load that throws is tried again on the next access.
    loaded_ = true;
}
void AndroidPrefsBridge::SetString(std::string_view key, std::string_view value) {
    EnsureLoaded();
    JavaPrefs::putString(key, value);
}
std::string AndroidPrefsBridge::GetString(std::string_view key, std::string_view defaultValue) {
    EnsureLoaded();
    return JavaPrefs::getString(key, defaultValue);
}
void AndroidPrefsBridge::SetInt(std::string_view key, std::int32_t value) {
    EnsureLoaded();
    JavaPrefs::putInt(key, value);
}
std::int32_t AndroidPrefsBridge::GetInt(std::string_view key, std::int32_t defaultValue) {
    EnsureLoaded();
    return JavaPrefs::getInt(key, defaultValue);
}
void AndroidPrefsBridge::SetFloat(std::string_view key, float value) {
    EnsureLoaded();
    JavaPrefs::putFloat(key, value);
}
float AndroidPrefsBridge::GetFloat(std::string_view key, float defaultValue) {
    EnsureLoaded();
    return JavaPrefs::getFloat(key, defaultValue);
}
void AndroidPrefsBridge::SetLong(std::string_view key, std::int64_t value) {
    EnsureLoaded();
    JavaPrefs::putLong(key, value);
}
std::int64_t AndroidPrefsBridge::GetLong(std::string_view key, std::int64_t defaultValue) {
    EnsureLoaded();
    return JavaPrefs::getLong(key, defaultValue);
}
void AndroidPrefsBridge::SetBool(std::string_view key, bool value) {
    EnsureLoaded();
    JavaPrefs::putBoolean(key, value);
}
bool AndroidPrefsBridge::GetBool(std::string_view key, bool defaultValue) {
    EnsureLoaded();
    return JavaPrefs::getBoolean(key, defaultValue);
}

// ---- KeyStoreBackend ----

namespace {

std::mutex g_backendMutex;
std::unique_ptr<IKeyValueBackend> g_backend;

}  // namespace

// Creates the backend when there is none and then keeps it, so the platform is not asked again
// until a reset. The lock ends with this call, while the returned reference stays good until
// ResetForTests destroys the object; don't store it.
IKeyValueBackend& KeyStoreBackend::Backend() {
    std::lock_guard lock(g_backendMutex);
    if (!g_backend) {
        // The static is initialised once per process, so a backend created after a reset does not
        // register the hook a second time.
        static const bool registered = [] {
            Engine::GameEngine::RegisterProcessReset(&KeyStoreBackend::ResetForTests);
            return true;
        }();
        (void)registered;
        if (Engine::Application::platform() == Engine::RuntimePlatform::Android) {
            g_backend = std::make_unique<AndroidPrefsBridge>();
        } else {
            g_backend = std::make_unique<LocalPrefsBackend>();
        }
    }
    return *g_backend;
}

// Drops the backend object, so the next access picks one again from the platform reported at that
// moment.
void KeyStoreBackend::ResetForTests() {
    std::lock_guard lock(g_backendMutex);
    g_backend.reset();
}

// This and the accessors below resolve the backend anew on each call, so none of them keeps a
// reference from before a reset.
void KeyStoreBackend::SetString(std::string_view key, std::string_view value) {
    Backend().SetString(key, value);
}
std::string KeyStoreBackend::GetString(std::string_view key, std::string_view defaultValue) {
    return Backend().GetString(key, defaultValue);
}
void KeyStoreBackend::SetInt(std::string_view key, std::int32_t value) {
    Backend().SetInt(key, value);
}
std::int32_t KeyStoreBackend::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Backend().GetInt(key, defaultValue);
}
void KeyStoreBackend::SetFloat(std::string_view key, float value) {
    Backend().SetFloat(key, value);
}
float KeyStoreBackend::GetFloat(std::string_view key, float defaultValue) {
    return Backend().GetFloat(key, defaultValue);
}
void KeyStoreBackend::SetLong(std::string_view key, std::int64_t value) {
    Backend().SetLong(key, value);
}
std::int64_t KeyStoreBackend::GetLong(std::string_view key, std::int64_t defaultValue) {
    return Backend().GetLong(key, defaultValue);
}
void KeyStoreBackend::SetBool(std::string_view key, bool value) {
    Backend().SetBool(key, value);
}
bool KeyStoreBackend::GetBool(std::string_view key, bool defaultValue) {
    return Backend().GetBool(key, defaultValue);
}

// ---- MediationKeyStore ----

namespace {

// The monitor mode is kept only in a debug package on Android.
bool MonitorModeKept() {
    return Core::MediationController::Instance().DebugPackage() &&
           Engine::Application::platform() == Engine::RuntimePlatform::Android;
}

// Adds no separator of its own: prefix "p_" and key "x" give "p_x".
std::string Prefixed(const char* prefix, std::string_view key) {
    std::string text(prefix);
    text += key;
    return text;
}

}  // namespace

// The entry means "still the first open", so being done is stored as false. IsFirstOpen reads a
// missing entry as true, which makes a fresh install count as a first open; the two values must
// change together.
void MediationKeyStore::SetFirstOpenDone() {
    KeyStoreBackend::SetBool(FirstOpenKey, false);
}
bool MediationKeyStore::IsFirstOpen() {
    return KeyStoreBackend::GetBool(FirstOpenKey, true);
}
void MediationKeyStore::SetFirstOpenTime(std::int64_t millis) {
    KeyStoreBackend::SetLong(FirstOpenTimeKey, millis);
}
std::int64_t MediationKeyStore::GetFirstOpenTime() {
    // -1 marks a time that was never stored, which keeps it apart from a stored 0.
    return KeyStoreBackend::GetLong(FirstOpenTimeKey, -1);
}
void MediationKeyStore::SetAdConfigReported() {
    KeyStoreBackend::SetBool(AdConfigKey, true);
}
bool MediationKeyStore::IsAdConfigReported() {
    // The opposite sense to the first-open flag: a missing entry reads as false, meaning not
    // reported yet.
    return KeyStoreBackend::GetBool(AdConfigKey, false);
}
void MediationKeyStore::SaveMonitorMode(std::int32_t mode) {
    if (!MonitorModeKept()) return;
    // Written past KeyStoreBackend, so even on Android the mode does not go through
    // AndroidPrefsBridge. LoadMonitorMode has to read from the same store.
    LocalPrefs::SetInt(MonitorModeKey, mode);
}
std::int32_t MediationKeyStore::LoadMonitorMode() {
    // A mode saved earlier is ignored, not erased, when the conditions no longer hold. The caller
    // then sees 0, the same as when nothing was saved.
    if (!MonitorModeKept()) return 0;
    return LocalPrefs::GetInt(MonitorModeKey, 0);
}
void MediationKeyStore::SetCsLevel(std::string_view levelKey, std::int32_t level) {
    // The temporary string from Prefixed lives until the whole call has finished, so the key view
    // the backend receives stays valid.
    KeyStoreBackend::SetInt(Prefixed(CsLevelPrefix, levelKey), level);
}
std::int32_t MediationKeyStore::GetCsLevel(std::string_view levelKey) {
    // -1 tells a level that was never stored from a stored level 0.
    return KeyStoreBackend::GetInt(Prefixed(CsLevelPrefix, levelKey), -1);
}
void MediationKeyStore::SetPreferFlag(std::string_view levelKey, std::string_view flag) {
    KeyStoreBackend::SetString(Prefixed(PreferFlagPrefix, levelKey), flag);
}
std::string MediationKeyStore::GetPreferFlag(std::string_view levelKey) {
    return KeyStoreBackend::GetString(Prefixed(PreferFlagPrefix, levelKey), "");
}
std::string MediationKeyStore::GetPurposeConsents() {
    return KeyStoreBackend::GetString(PurposeConsentsKey, "");
}
// Takes the value, unlike SetAdConfigReported, so passing false makes the status count as
// unreported again.
void MediationKeyStore::SetAttStatusReported(bool reported) {
    KeyStoreBackend::SetBool(AttStatusReportedKey, reported);
}
bool MediationKeyStore::IsAttStatusReported() {
    return KeyStoreBackend::GetBool(AttStatusReportedKey, false);
}

}  // namespace MorrowMediation::Config
