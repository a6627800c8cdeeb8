#pragma once

namespace Game {

class BytesReadStream;
class BytesWriteStream;

// Base of the game's records (configuration rows, requests). Its own part of the binary form is
// empty; derived records write theirs after it.
class BaseData {
public:
    virtual ~BaseData() = default;

    virtual int getDataID() const noexcept = 0;
    virtual const char* getDataClassName() const noexcept = 0;

    virtual void toWriteBytesFull(BytesWriteStream& /*stream*/) const {}
    virtual void toReadBytesFull(BytesReadStream& /*stream*/) {}
};

}  // namespace Game
