#pragma once

#include <cstdint>
#include <string>

#include "MorrowMediation/Api/AdPosition.h"
#include "MorrowMediation/Clients/ClientConf.h"
#include "MorrowMediation/Core/AdSize.h"

namespace MorrowMediation::Clients {

// The ad client of one network for one format, as the request engine and the loaded ads see it.
class IAdClient {
public:
    virtual ~IAdClient() = default;
    virtual std::int64_t Id() const = 0;
    virtual void Init(const ClientConf& immutableConf) = 0;
    virtual void LoadBanner(const std::string& unitId, const Core::AdSize& size, Api::AdPosition position) = 0;
    virtual void Load(const std::string& unitId) = 0;
    virtual void SetExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) = 0;
    virtual bool IsReady(const std::string& unitId) = 0;
    virtual void Show(const std::string& unitId) = 0;
    virtual void Hide(const std::string& unitId) = 0;
    virtual void Destroy(const std::string& unitId) = 0;
    virtual bool IsDestroyed() const = 0;
};

// The two bid notices (Facebook bids).
class IBidNotice {
public:
    virtual ~IBidNotice() = default;
    virtual void NoticeA(const std::string& unitId) = 0;
    virtual void NoticeB(const std::string& unitId) = 0;
};

// The bid control of a Facebook bid.
class IBidControl {
public:
    virtual ~IBidControl() = default;
    virtual void SetBidFlag(const std::string& unitId, bool flag) = 0;
    virtual bool IsBidReady(const std::string& unitId) = 0;
    virtual void BidAccept(const std::string& unitId) = 0;
    virtual void BidRelease(const std::string& unitId) = 0;
};

}  // namespace MorrowMediation::Clients
