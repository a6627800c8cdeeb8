/*
 * Checks that requests made through the factory table carry the right data ID, bytes and printable
 * text, and that a wrong or absent factory ends in an exception.
 */
#include "Game/Bytes/BytesWriteStream.h"
#include "Game/Requests/ApplyChangeRoleNameRequest.h"
#include "Game/Requests/BytesControl.h"
#include "Game/Requests/MUnitAttributeSwitchNormalSendRequest.h"
#include "GameTest.h"

using namespace Game;

using RequestsTest = GameTest;

// Each field is written as its own length-prefixed object: 02 covers the two bytes of mIndex (70
// is 0x46), then 01 covers the single byte of isOpen.
TEST_F(RequestsTest, SwitchRequestWritesParentIndexThenIsOpen) {
    auto request = MUnitAttributeSwitchNormalSendRequest::create(true);
    EXPECT_TRUE(request->isOpen);
    EXPECT_EQ(request->getDataID(), 14371);
    request->mIndex = 70;
    BytesWriteStream stream;
    request->toWriteBytesFull(stream);
    EXPECT_EQ(Hex(stream.bytes()), "02 20 46 01 01");
    EXPECT_EQ(request->toDataString(),
              "MUnitAttributeSwitchNormalSendRequest\n{\n\tmIndex:70\n\tisOpen:True\n}");
}

// The object length 07 counts the string's own length byte 06 plus six UTF-8 bytes, three per
// character. The same type is also reachable through its data ID.
TEST_F(RequestsTest, RenameRequestComesFromCodeMinus77) {
    auto request = ApplyChangeRoleNameRequest::create("勇者");
    EXPECT_EQ(request->getDataID(), 14318);
    EXPECT_EQ(request->name, "勇者");
    BytesWriteStream stream;
    request->toWriteBytesFull(stream);
    EXPECT_EQ(Hex(stream.bytes()), "07 06 E5 8B 87 E8 80 85");
    EXPECT_EQ(request->toDataString(), "ApplyChangeRoleNameRequest\n{\n\tname:勇者\n}");
    EXPECT_NE(std::dynamic_pointer_cast<ApplyChangeRoleNameRequest>(BytesControl::createRequest(14318)),
              nullptr);
}

TEST_F(RequestsTest, FactoryGivenAnotherTypeIsAClearErrorNotACast) {
    BytesControl::registerRequest(-77, [] { return std::make_shared<MUnitRRequest>(); });
    try {
        ApplyChangeRoleNameRequest::create("x");
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "request code -77 makes a MUnitRRequest, not the type asked for");
    }
    BytesControl::registerRequest(14371, nullptr);
    EXPECT_THROW(MUnitAttributeSwitchNormalSendRequest::create(false), std::out_of_range);
    // Brings back the factories replaced above, so the same create call succeeds again.
    BytesControl::reset();
    EXPECT_NO_THROW(ApplyChangeRoleNameRequest::create("x"));
}
