#include <map>
#include <mutex>
#include <set>

#include "Game/Bytes/BytesWriteStream.h"
#include "Game/GameTexts.h"
#include "Game/ProcessReset.h"
#include "Game/Requests/ApplyChangeRoleNameRequest.h"
#include "Game/Requests/BytesControl.h"
#include "Game/Requests/MUnitAttributeSwitchNormalSendRequest.h"
#include "Support/DotNet.h"

namespace Game {

// ---- BaseRequest and the requests ----

std::string BaseRequest::toDataString() const {
    DataWriter writer;
    writer.sb.append(getDataClassName());
    writer.writeEnter();
    writer.writeLeftBrace();
    toWriteDataString(writer);
    writer.writeRightBrace();
    return std::move(writer.sb);
}

void MUnitRRequest::toWriteBytesFull(BytesWriteStream& stream) const {
    BaseRequest::toWriteBytesFull(stream);
    stream.startWriteObj();
    stream.writeInt(mIndex);
    stream.endWriteObj();
}

void MUnitRRequest::toWriteDataString(DataWriter& writer) const {
    BaseRequest::toWriteDataString(writer);
    writer.writeField(Texts::MIndexLabel, std::to_string(mIndex));
}

std::shared_ptr<MUnitAttributeSwitchNormalSendRequest> MUnitAttributeSwitchNormalSendRequest::create(
    bool isOpen) {
    auto request = BytesControl::createRequestAs<MUnitAttributeSwitchNormalSendRequest>(dataID);
    request->isOpen = isOpen;
    return request;
}

void MUnitAttributeSwitchNormalSendRequest::toWriteBytesFull(BytesWriteStream& stream) const {
    MUnitRRequest::toWriteBytesFull(stream);
    stream.startWriteObj();
    stream.writeBoolean(isOpen);
    stream.endWriteObj();
}

void MUnitAttributeSwitchNormalSendRequest::toWriteDataString(DataWriter& writer) const {
    MUnitRRequest::toWriteDataString(writer);
    writer.writeField(Texts::IsOpenLabel, Support::DotNet::FormatBool(isOpen));
}

std::shared_ptr<ApplyChangeRoleNameRequest> ApplyChangeRoleNameRequest::create(std::string name) {
    auto request = BytesControl::createRequestAs<ApplyChangeRoleNameRequest>(factoryCode);
    request->name = std::move(name);
    return request;
}

void ApplyChangeRoleNameRequest::toWriteBytesFull(BytesWriteStream& stream) const {
    BaseRequest::toWriteBytesFull(stream);
    stream.startWriteObj();
    stream.writeUTF(name);
    stream.endWriteObj();
}

void ApplyChangeRoleNameRequest::toWriteDataString(DataWriter& writer) const {
    BaseRequest::toWriteDataString(writer);
    writer.writeField(Texts::NameLabel, name);
}

// ---- BytesControl ----

namespace {

struct Registry {
    std::mutex mutex;
    std::map<int, BytesControl::Factory> factories;
    std::set<int> ignored;

    Registry() { restore(); }
    void restore() {
        factories.clear();
        ignored.clear();
        factories[ApplyChangeRoleNameRequest::dataID] = [] {
            return std::make_shared<ApplyChangeRoleNameRequest>();
        };
        factories[ApplyChangeRoleNameRequest::factoryCode] = factories[ApplyChangeRoleNameRequest::dataID];
        factories[MUnitAttributeSwitchNormalSendRequest::dataID] = [] {
            return std::make_shared<MUnitAttributeSwitchNormalSendRequest>();
        };
        factories[MUnitRRequest::dataID] = [] { return std::make_shared<MUnitRRequest>(); };
    }
};

Registry& GetRegistry() {
    static Registry registry;
    static std::once_flag resetOnce;
    detail::RegisterResetOnce(resetOnce, [] { BytesControl::reset(); });
    return registry;
}

}  // namespace

void BytesControl::registerRequest(int code, Factory factory) {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    if (factory) {
        registry.factories[code] = std::move(factory);
    } else {
        registry.factories.erase(code);
    }
}

std::shared_ptr<BaseRequest> BytesControl::createRequest(int code) {
    Factory factory;
    {
        Registry& registry = GetRegistry();
        std::lock_guard lock(registry.mutex);
        const auto it = registry.factories.find(code);
        if (it == registry.factories.end()) {
            throw std::out_of_range("no request is registered under code " + std::to_string(code));
        }
        factory = it->second;
    }
    return factory();
}

void BytesControl::setIgnoreMessage(int type, bool ignored) {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    if (ignored) {
        registry.ignored.insert(type);
    } else {
        registry.ignored.erase(type);
    }
}

bool BytesControl::isIgnoreMessage(int type) {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.ignored.count(type) != 0;
}

void BytesControl::reset() {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.restore();
}

}  // namespace Game
