#pragma once

#include <map>
#include <optional>
#include <string>

namespace MorrowMediation::Request {
class RequestContext;
class AdStepRecord;
}  // namespace MorrowMediation::Request

namespace MorrowMediation::Clients {

// How a client maps the unit id a network reports back to the configured placement id (debug packages
// request test unit ids).
class IUnitIdMap {
public:
    virtual ~IUnitIdMap() = default;
    virtual void Record(const Request::RequestContext& context, const Request::AdStepRecord& step) = 0;
    virtual std::string Map(const std::string& unitId) const = 0;
};

class IdentityUnitIdMap final : public IUnitIdMap {
public:
    void Record(const Request::RequestContext&, const Request::AdStepRecord&) override {}
    std::string Map(const std::string& unitId) const override { return unitId; }
};

// The placement id of the latest record, whatever is asked (empty before the first).
class SingleUnitIdMap final : public IUnitIdMap {
public:
    void Record(const Request::RequestContext& context, const Request::AdStepRecord& step) override;
    std::string Map(const std::string& unitId) const override;

private:
    std::string placementId_;
};

// Requested unit id -> placement id; an unknown id raises std::out_of_range.
class DictionaryUnitIdMap final : public IUnitIdMap {
public:
    void Record(const Request::RequestContext& context, const Request::AdStepRecord& step) override;
    std::string Map(const std::string& unitId) const override;

private:
    std::map<std::string, std::string> ids_;
};

}  // namespace MorrowMediation::Clients
