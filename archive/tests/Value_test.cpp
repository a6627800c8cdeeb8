#include "Foundation/Archive/Value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "Foundation/Archive/DataAction.h"

namespace Foundation::Archive {
namespace {

TEST(ValueHash, FollowsTheRecordFormulaWithWrapping) {
    // Expected values worked out independently with 32-bit wrapping arithmetic.
    struct Case {
        const char* name;
        Value value;
        int32_t hash;
    } cases[] = {
        {"int", {2, 16, 12, int32_t{7}}, 122624561},
        {"wrapping, long hashing to 0", {7, 0x7FFFFFFF, 0x3FFFFFFF, int64_t{0x100000001}}, 1511894447},
        {"negative offset, missing data", {6, -1, 5, {}}, -375584232},
        {"double 1.0", {5, 100, 14, 1.0}, 764576931},
        {"bool true", {1, 0, 6, true}, 62573154},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.GetHashCode(), c.hash);
    }
}

TEST(ValueHash, BoxedHashesMatchTheRuntimeAndAgreeWithEquality) {
    EXPECT_EQ(BoxedValue(int32_t{-5}).GetHashCode(), -5);
    EXPECT_EQ(BoxedValue(true).GetHashCode(), 1);
    EXPECT_EQ(BoxedValue(false).GetHashCode(), 0);
    EXPECT_EQ(BoxedValue(1.0f).GetHashCode(), 1065353216);
    EXPECT_EQ(BoxedValue(1.0).GetHashCode(), 1072693248);
    EXPECT_EQ(BoxedValue(int64_t{-1}).GetHashCode(), 0);
    EXPECT_EQ(BoxedValue().GetHashCode(), 0);

    // Values that are equal must hash alike, across the float corner cases too.
    const float nanF = std::numeric_limits<float>::quiet_NaN();
    const double nanD = std::numeric_limits<double>::quiet_NaN();
    const std::pair<BoxedValue, BoxedValue> equalPairs[] = {
        {0.0f, -0.0f},
        {0.0, -0.0},
        {nanF, -nanF},
        {nanD, -nanD},
        {"键", std::string("键")},
        {std::vector<uint8_t>{1, 2}, std::vector<uint8_t>{1, 2}},
        {Text{}, Bytes{}},
    };
    for (const auto& [a, b] : equalPairs) {
        EXPECT_EQ(a, b);
        EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    }
}

TEST(ValueEquality, AllFourFieldsCountAndDataKeepsItsType) {
    const Value base{2, 16, 12, int32_t{1}};
    EXPECT_EQ(base, (Value{2, 16, 12, int32_t{1}}));
    const Value different[] = {
        {4, 16, 12, int32_t{1}}, {2, 20, 12, int32_t{1}}, {2, 16, 13, int32_t{1}},
        {2, 16, 12, int32_t{2}}, {2, 16, 12, int64_t{1}},  // same number, other type
        {2, 16, 12, 1.0},        {2, 16, 12, {}},
    };
    for (const auto& other : different) EXPECT_NE(base, other);

    EXPECT_NE((Value{6, 0, 5, ""}), (Value{6, 0, 5, {}}));  // empty text is not a missing one
    EXPECT_NE((Value{7, 0, 6, std::vector<uint8_t>{1}}), (Value{7, 0, 6, std::vector<uint8_t>{2}}));

    std::unordered_set<Value> set{base, Value{2, 16, 12, int32_t{1}}, Value{6, 0, 5, "x"}};
    EXPECT_EQ(set.size(), 2u);
}

TEST(DataActionConversion, FormatLengthIsDataLengthLessTheHeaderButNotNegative) {
    struct Case {
        std::size_t dataSize;
        int32_t formatLength;
    } cases[] = {{16, 12}, {4, 0}, {2, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataSize);
        DataAction action{false, 40, std::vector<uint8_t>(c.dataSize, 0), "key", int64_t{9}, 4};
        EXPECT_EQ(action.ToValue(), (Value{4, 40, c.formatLength, int64_t{9}}));
    }
}

TEST(DataActionConversion, FromValueLeavesDataAndKeyForTheCaller) {
    const auto action = DataAction::FromValue(Value{6, 28, 11, "text"});
    EXPECT_FALSE(action.Delete);
    EXPECT_EQ(action.Offset, 28);
    EXPECT_EQ(action.TypeId, 6);
    EXPECT_EQ(action.Value, BoxedValue("text"));
    EXPECT_TRUE(action.Data.empty());
    EXPECT_TRUE(action.Key.empty());
}

TEST(DataActionCompare, SameOffsetAndSameDataLengthSupersede) {
    const DataAction queued{false, 12, std::vector<uint8_t>(16, 1), "a", int32_t{1}, 2};
    struct Case {
        const char* name;
        int32_t offset;
        std::size_t dataSize;
        bool same;
    } cases[] = {
        {"same place, other bytes", 12, 16, true},
        {"same place, other length", 12, 4, false},
        {"other place", 28, 16, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DataAction newer{true, c.offset, std::vector<uint8_t>(c.dataSize, 2), "b", {}, 6};
        EXPECT_EQ(newer.Compare(queued), c.same);
        EXPECT_EQ(queued.Compare(newer), c.same);
    }
    // A missing Data counts as length 0.
    EXPECT_TRUE((DataAction{false, 3, {}, "", {}, 0}).Compare(DataAction{true, 3, {}, "x", {}, 1}));
}

}  // namespace
}  // namespace Foundation::Archive
