/*
 * Builds request keys as MD5 hashes made with OpenSSL, and looks up dynamic bid-rate values by
 * key. A generator reuses one digest context and one random engine, both under its own mutex. A
 * lookup asks an injected reader first and turns to remote config when none is set; the async form
 * waits for the remote fetch and then takes the synchronous path. The reader is shared by the
 * whole process and is cleared by a process reset.
 */
#include <openssl/evp.h>

#include <mutex>
#include <stdexcept>

#include "Engine/Application.h"
#include "Engine/GameEngine.h"
#include "MorrowMediation/Config/DynamicBidRateConfig.h"
#include "MorrowMediation/Config/RequestKeyGenerator.h"
#include "MorrowMediation/Core/EpochTime.h"
#include "Sorvex/Core/S.h"
#include "Sorvex/RemoteConfig/IRemoteConfig.h"

namespace MorrowMediation::Config {

// ---- RequestKeyGenerator ----

struct RequestKeyGenerator::Md5 {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    ~Md5() { EVP_MD_CTX_free(context); }
};

RequestKeyGenerator::RequestKeyGenerator() : md5_(std::make_unique<Md5>()), random_(std::random_device{}()) {
    if (md5_->context == nullptr) throw std::bad_alloc();
}

RequestKeyGenerator::~RequestKeyGenerator() = default;

std::string RequestKeyGenerator::Hash(std::string_view text) {
    std::lock_guard lock(mutex_);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // Init restarts the shared context on each call, so nothing is carried over from an earlier
    // hash or one that failed halfway.
    if (EVP_DigestInit_ex(md5_->context, EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(md5_->context, text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(md5_->context, digest, &length) != 1) {
        throw std::runtime_error("MD5 failed");
    }
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High nibble first: byte 0xAF becomes "AF", so the 16 bytes of an MD5 digest give 32
        // upper-case characters.
        hex += Digits[digest[i] >> 4];
        hex += Digits[digest[i] & 0x0F];
    }
    return hex;
}

std::string RequestKeyGenerator::Next() {
    int suffix = 0;
    {
        std::lock_guard lock(mutex_);
        suffix = std::uniform_int_distribution<int>(0, 99)(random_);
    }
    // Hash locks mutex_ itself, so the block above has to release it first. With time
    // 1700000000000, identifier com.example.app and suffix 7, the hashed text is
    // 1700000000000com.example.app7.
    return Hash(std::to_string(Core::EpochTime::NowMillis()) + Engine::Application::identifier() +
                std::to_string(suffix));
}

// ---- DynamicBidRateConfig ----

namespace {

std::mutex g_readerMutex;
DynamicBidRateConfig::Reader g_reader;

Sorvex::RemoteConfig::IRemoteConfig* RemoteConfig() {
    return Sorvex::Core::S::Resolve<Sorvex::RemoteConfig::IRemoteConfig>();
}

DynamicBidRateConfig::Reader CurrentReader() {
    static const bool registered = [] {
        Engine::GameEngine::RegisterProcessReset(&DynamicBidRateConfig::ResetForTests);
        return true;
    }();
    (void)registered;
    // Callers get a copy, so the reader runs with the mutex free and may itself call SetReader.
    std::lock_guard lock(g_readerMutex);
    return g_reader;
}

}  // namespace

void DynamicBidRateConfig::SetReader(Reader reader) {
    CurrentReader();  // registers the reset
    std::lock_guard lock(g_readerMutex);
    g_reader = std::move(reader);
}

void DynamicBidRateConfig::ResetForTests() {
    std::lock_guard lock(g_readerMutex);
    g_reader = nullptr;
}

std::optional<std::string> DynamicBidRateConfig::GetValue(std::string_view key) {
    // A reader's answer is final, even an empty string; for remote text, empty turns into nullopt.
    if (Reader reader = CurrentReader()) return reader(key);
    auto* remote = RemoteConfig();
    if (remote == nullptr) return std::nullopt;
    try {
        // The package itself answers from its Debug source when its settings force local values.
        const std::string text = remote->GetValue(key, Sorvex::RemoteConfig::RemoteSource::Firebase).StringValue();
        if (text.empty()) return std::nullopt;
        return text;
    } catch (const std::invalid_argument&) {
        return std::nullopt;  // the source is not enabled
    }
}

// The key is held by value because the coroutine can suspend at the fetch, and a view of the
// caller's text might not last that long.
Tasks::Task<std::optional<std::string>> DynamicBidRateConfig::GetValueAsync(std::string key) {
    if (Reader reader = CurrentReader()) co_return reader(key);
    auto* remote = RemoteConfig();
    if (remote == nullptr) co_return std::nullopt;
    Tasks::Task<Sorvex::RemoteConfig::FetchResult> fetch =
        remote->GetFetchResultAsync(Sorvex::RemoteConfig::RemoteSource::Firebase);
    const Sorvex::RemoteConfig::FetchResult result = co_await fetch;
    if (result == Sorvex::RemoteConfig::FetchResult::Failure) co_return std::nullopt;
    // GetValue checks the reader again, so one that was set during the wait takes precedence over
    // the fetched value.
    co_return GetValue(key);
}

}  // namespace MorrowMediation::Config
