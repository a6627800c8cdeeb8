#pragma once

#include <span>
#include <string>
#include <utility>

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
    BytesReadStream::Cursor& stream;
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
        visitSwitched(static_cast<const T&>(*this), FieldWriter{stream});
        stream.endWriteObj();
    }

    void toReadBytesFull(BytesReadStream& stream) override {
        BaseData::toReadBytesFull(stream);
        // Only the cursor's out-of-line reads throw, and they hand the position back first.
        if (auto cursor = stream.startShortObject()) {
            visitSwitched(static_cast<T&>(*this), FieldReader{*cursor});
            stream.endShortObject(*cursor);
            return;
        }
        stream.startReadObj();
        BytesReadStream::Cursor cursor = stream.cursor();
        visitSwitched(static_cast<T&>(*this), FieldReader{cursor});
        stream.commit(cursor);
        stream.endReadObj();
    }

    // The switch array of T's table (cached per thread until the configuration control changes).
    static std::span<const int> switchArray() { return plan().fields; }

private:
    static const SwitchArrayCache::Plan& plan() {
        constinit thread_local SwitchArrayCache cache;
        return cache.get(T::TableName, T::FieldCount);
    }

    // The fields in the switch array's order; the full array in field order without a dispatch per field.
    template <class Self, class F>
    static void visitSwitched(Self& self, const F& f) {
        const SwitchArrayCache::Plan& current = plan();
        if (current.inOrder) {
            visitInOrder(self, f, std::make_integer_sequence<int, T::FieldCount>{});
        } else {
            for (const int number : current.fields) T::visitField(self, number, f);
        }
    }

    template <class Self, class F, int... I>
    static void visitInOrder(Self& self, const F& f, std::integer_sequence<int, I...>) {
        (T::visitField(self, I + 1, f), ...);
    }
};

}  // namespace Game
