#pragma once

#include <cereal/archives/portable_binary.hpp>
#include <cereal/cereal.hpp>
#include <cstdint>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Foundation/Archive/RecordFields.h"

namespace Foundation::Archive {

// A binary document that cannot be read as the expected value.
class BinaryFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// cereal's portable binary archive (little-endian, with its one-byte endianness header), driven by the
// record's field list so that a record is declared once: a presence byte for the root, then every
// field in declaration order (base fields first). bool is one byte, integers and enums their fixed
// width, floating point IEEE; strings and vectors carry cereal's 64-bit size tag, arrays their elements,
// optionals a presence byte. A size tag larger than the bytes left in the file is refused before any
// allocation.
class BinaryRecordCodec {
public:
    template <RecordFields::Record T>
    static std::string Write(const std::optional<T>& value) {
        std::ostringstream stream(std::ios::binary);
        {
            cereal::PortableBinaryOutputArchive archive(stream);
            const std::uint8_t present = value ? 1 : 0;
            archive(present);
            if (value) WriteValue(archive, *value);
        }
        return std::move(stream).str();
    }

    template <RecordFields::Record T>
    static std::optional<T> Read(std::string_view bytes) {
        std::istringstream stream(std::string(bytes), std::ios::binary);
        Reader reader{stream, bytes.size()};
        cereal::PortableBinaryInputArchive archive(stream);
        std::uint8_t present = 0;
        archive(present);
        if (present == 0) return std::nullopt;
        std::optional<T> value(std::in_place);
        ReadValue(archive, reader, *value, 0);
        return value;
    }

private:
    struct Reader {
        std::istringstream& stream;
        std::size_t total;

        std::size_t Remaining() const {
            const auto position = stream.tellg();
            if (position < 0) return 0;
            return total - static_cast<std::size_t>(position);
        }
    };

    // Bytes an element takes at least, to bound a size tag against the input left.
    template <class M>
    static constexpr std::size_t MinimumSize() {
        if constexpr (std::is_arithmetic_v<M> || std::is_enum_v<M>) {
            return sizeof(M);
        } else if constexpr (std::is_same_v<M, std::string> || RecordFields::IsVector<M>::value) {
            return sizeof(std::uint64_t);
        } else if constexpr (RecordFields::IsOptional<M>::value) {
            return 1;
        } else if constexpr (RecordFields::IsArray<M>::value) {
            return std::tuple_size_v<M> * MinimumSize<typename M::value_type>();
        } else if constexpr (RecordFields::Record<M>) {
            return RecordMinimum<M>();
        } else {
            return 0;
        }
    }

    template <class Field>
    struct FieldMember;
    template <class Class, class Member>
    struct FieldMember<Engine::JsonField<Class, Member>> {
        using type = Member;
    };

    template <class R>
    static constexpr std::size_t RecordMinimum() {
        std::size_t total = 0;
        if constexpr (RecordFields::DerivedRecord<R>) total += RecordMinimum<RecordFields::BaseOf<R>>();
        using Fields = decltype(SorvexJsonFields(Engine::JsonTag<R>{}));
        total += []<std::size_t... I>(std::index_sequence<I...>) {
            return (std::size_t{0} + ... +
                    MinimumSize<typename FieldMember<std::tuple_element_t<I, Fields>>::type>());
        }
        (std::make_index_sequence<std::tuple_size_v<Fields>>{});
        return total;
    }

    static void CheckSize(std::uint64_t count, std::size_t elementSize, const Reader& reader) {
        const std::size_t remaining = reader.Remaining();
        // Elements that take no bytes at all (empty records) are bounded by a fixed cap instead.
        const bool tooMany =
            elementSize == 0 ? count > (std::uint64_t{1} << 24) : count > remaining / elementSize;
        if (tooMany) {
            throw BinaryFormatError("Size " + std::to_string(count) + " exceeds the " +
                                    std::to_string(remaining) + " bytes left in the data.");
        }
    }

    template <class Archive, class M>
    static void WriteValue(Archive& archive, const M& value) {
        if constexpr (std::is_same_v<M, bool>) {
            archive(value);
        } else if constexpr (std::is_enum_v<M>) {
            archive(static_cast<std::underlying_type_t<M>>(value));
        } else if constexpr (std::is_arithmetic_v<M>) {
            archive(value);
        } else if constexpr (std::is_same_v<M, std::string>) {
            archive(cereal::make_size_tag(static_cast<cereal::size_type>(value.size())));
            archive(cereal::binary_data(value.data(), value.size()));
        } else if constexpr (RecordFields::IsOptional<M>::value) {
            const std::uint8_t present = value ? 1 : 0;
            archive(present);
            if (value) WriteValue(archive, *value);
        } else if constexpr (RecordFields::IsVector<M>::value) {
            archive(cereal::make_size_tag(static_cast<cereal::size_type>(value.size())));
            for (const auto& item : value) {
                if constexpr (std::is_same_v<typename M::value_type, bool>) {
                    WriteValue(archive, static_cast<bool>(item));
                } else {
                    WriteValue(archive, item);
                }
            }
        } else if constexpr (RecordFields::IsArray<M>::value) {
            for (const auto& item : value) WriteValue(archive, item);
        } else if constexpr (RecordFields::Record<M>) {
            RecordFields::ForEach<M>(
                value, [&](std::string_view, const auto& member) { WriteValue(archive, member); });
        } else {
            static_assert(RecordFields::kUnsupported<M>, "not a binary member type");
        }
    }

    template <class Archive, class M>
    static void ReadValue(Archive& archive, const Reader& reader, M& value, int depth) {
        if (depth > RecordFields::kMaxDepth) RecordFields::TooDeep();
        if constexpr (std::is_same_v<M, bool>) {
            archive(value);
        } else if constexpr (std::is_enum_v<M>) {
            std::underlying_type_t<M> underlying{};
            archive(underlying);
            value = static_cast<M>(underlying);
        } else if constexpr (std::is_arithmetic_v<M>) {
            archive(value);
        } else if constexpr (std::is_same_v<M, std::string>) {
            cereal::size_type size = 0;
            archive(cereal::make_size_tag(size));
            CheckSize(size, 1, reader);
            value.resize(static_cast<std::size_t>(size));
            archive(cereal::binary_data(value.data(), value.size()));
        } else if constexpr (RecordFields::IsOptional<M>::value) {
            std::uint8_t present = 0;
            archive(present);
            if (present == 0) {
                value.reset();
            } else {
                typename M::value_type inner{};
                ReadValue(archive, reader, inner, depth);
                value = std::move(inner);
            }
        } else if constexpr (RecordFields::IsVector<M>::value) {
            using Item = typename M::value_type;
            cereal::size_type size = 0;
            archive(cereal::make_size_tag(size));
            CheckSize(size, MinimumSize<Item>(), reader);
            M items;
            items.reserve(static_cast<std::size_t>(size));
            for (cereal::size_type i = 0; i < size; ++i) {
                Item item{};
                ReadValue(archive, reader, item, depth + 1);
                items.push_back(std::move(item));
            }
            value = std::move(items);
        } else if constexpr (RecordFields::IsArray<M>::value) {
            for (auto& item : value) ReadValue(archive, reader, item, depth + 1);
        } else if constexpr (RecordFields::Record<M>) {
            RecordFields::ForEach<M>(value, [&](std::string_view, auto& member) {
                ReadValue(archive, reader, member, depth + 1);
            });
        } else {
            static_assert(RecordFields::kUnsupported<M>, "not a binary member type");
        }
    }
};

}  // namespace Foundation::Archive
