#pragma once

#include <span>
#include <string>

#include "Game/BaseData.h"
#include "Game/Bytes/BytesReadStream.h"
#include "Game/Bytes/BytesWriteStream.h"
#include "Game/Config/ConfigControl.h"

namespace Game {

// Writes or reads one field with the stream operation of its type.
struct FieldWriter {
    BytesWriteStream& stream;
    void operator()(const int& value) const { stream.writeInt(value); }
    void operator()(const bool& value) const { stream.writeBoolean(value); }
    void operator()(const float& value) const { stream.writeFloat(value); }
    void operator()(const std::string& value) const { stream.writeUTF(value); }
};

struct FieldReader {
    BytesReadStream& stream;
    void operator()(int& value) const { value = stream.readInt(); }
    void operator()(bool& value) const { value = stream.readBoolean(); }
    void operator()(float& value) const { value = stream.readFloat(); }
    void operator()(std::string& value) const { value = stream.readUTF(); }
};

// A configuration row whose binary form is one object holding the fields that the switch array of
// its table names, in the array's order. T gives TableName, DataID and
//     template <class Self, class F> static void visitField(Self& self, int number, F&& f);
// which hands the field of that number to f and ignores numbers without a field.
template <class T>
class ConfigRecord : public BaseData {
public:
    int getDataID() const noexcept override { return T::DataID; }

    void toWriteBytesFull(BytesWriteStream& stream) const override {
        BaseData::toWriteBytesFull(stream);
        stream.startWriteObj();
        const FieldWriter writer{stream};
        for (const int number : switchArray()) T::visitField(static_cast<const T&>(*this), number, writer);
        stream.endWriteObj();
    }

    void toReadBytesFull(BytesReadStream& stream) override {
        BaseData::toReadBytesFull(stream);
        stream.startReadObj();
        const FieldReader reader{stream};
        for (const int number : switchArray()) T::visitField(static_cast<T&>(*this), number, reader);
        stream.endReadObj();
    }

    // The switch array of T's table (cached per thread until the configuration control changes).
    static std::span<const int> switchArray() {
        thread_local SwitchArrayCache cache;
        return cache.get(T::TableName);
    }
};

}  // namespace Game
