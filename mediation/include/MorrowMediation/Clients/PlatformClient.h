#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "MorrowMediation/Api/Platform.h"
#include "MorrowMediation/Clients/IPlatformClient.h"

namespace MorrowMediation::Clients {

// The base of the per-network platform clients.
class PlatformClient : public IPlatformClient {
public:
    explicit PlatformClient(Api::Platform platform) : platform_(platform) {}

    Api::Platform Platform() const noexcept { return platform_; }

    // Writes "{0}平台初始化 => 开始", hands a copy of the entry and an InitCallback to the native
    // factory's SDK initialiser; the report writes "{0}平台初始化 => 结束, success={1}" and reaches the
    // callback.
    void Initialize(const Config::PlatformEntry& entry, std::function<void(bool)> callback) final;
    // A banner request whose size is not one of the three standard sizes raises "Do not support {0}";
    // otherwise CreateNativeClient.
    std::shared_ptr<IAdClient> CreateClient(const ClientRequest& request) final;
    std::optional<std::string> GetAppId() const override { return std::nullopt; }
    // The unit id unchanged.
    std::string GetTestUnitId(Api::AdFormat format, const std::string& unitId) const override;

protected:
    // The network's client of the request's format, or none. The banner rows join with the banner
    // loaders; until then banner requests get none.
    virtual std::shared_ptr<IAdClient> CreateNativeClient(const ClientRequest& request);

private:
    Api::Platform platform_;
};

class FacebookPlatformClient final : public PlatformClient {
public:
    FacebookPlatformClient() : PlatformClient(Api::Platform::Facebook) {}
    // The format's test prefix followed by the unit id; a format outside 0..2 raises std::out_of_range
    // naming "adFormat".
    std::string GetTestUnitId(Api::AdFormat format, const std::string& unitId) const override;
protected:
    std::shared_ptr<IAdClient> CreateNativeClient(const ClientRequest& request) override;
};

class AdmobPlatformClient final : public PlatformClient {
public:
    static constexpr const char* AndroidAppId = "ca-app-pub-3940256099942544~3347511713";
    static constexpr const char* IOSAppId = "ca-app-pub-3940256099942544~1458002511";

    AdmobPlatformClient() : PlatformClient(Api::Platform::Admob) {}
    // AdMob's sample app id of the current system; another kind raises std::out_of_range.
    std::optional<std::string> GetAppId() const override;
    // AdMob's published sample unit id of the format; outside 0..2 std::out_of_range naming "adFormat".
    std::string GetTestUnitId(Api::AdFormat format, const std::string& unitId) const override;
protected:
    std::shared_ptr<IAdClient> CreateNativeClient(const ClientRequest& request) override;
};

class AdxPlatformClient final : public PlatformClient {
public:
    AdxPlatformClient() : PlatformClient(Api::Platform::Adx) {}
protected:
    std::shared_ptr<IAdClient> CreateNativeClient(const ClientRequest& request) override;
};

class ApplovinPlatformClient final : public PlatformClient {
public:
    ApplovinPlatformClient() : PlatformClient(Api::Platform::Applovin) {}
    // One random 16-digit lower-case hexadecimal id per (format, unit id), kept for the process.
    std::string GetTestUnitId(Api::AdFormat format, const std::string& unitId) const override;
    static void ResetForTests();
protected:
    std::shared_ptr<IAdClient> CreateNativeClient(const ClientRequest& request) override;
};

class ApsPlatformClient final : public PlatformClient {
public:
    ApsPlatformClient() : PlatformClient(Api::Platform::Aps) {}
};

// The one client of every network outside Android and iOS.
class EditorPlatformClient final : public PlatformClient {
public:
    explicit EditorPlatformClient(Api::Platform platform) : PlatformClient(platform) {}
protected:
    std::shared_ptr<IAdClient> CreateNativeClient(const ClientRequest& request) override;
};

}  // namespace MorrowMediation::Clients
