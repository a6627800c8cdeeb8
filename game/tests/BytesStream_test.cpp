/*
 * Pins down the byte format of the write and read streams: variable-length ints and lengths,
 * length-prefixed objects, text, floats and booleans. Some tests compare exact bytes and read them
 * back, while others feed hand-made bytes that the reader must refuse with BytesStreamError. Ints
 * and lengths are accepted only in their shortest form, so a value has one encoding.
 */
#include <climits>
#include <vector>

#include "Game/Bytes/BytesReadStream.h"
#include "Game/Bytes/BytesStreamError.h"
#include "Game/Bytes/BytesWriteStream.h"
#include "GameTest.h"

using namespace Game;

namespace {

std::string HexOfInt(int value) {
    BytesWriteStream stream;
    stream.writeInt(value);
    return Hex(stream.bytes());
}

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

using BytesStreamTest = GameTest;

}  // namespace

TEST(BytesWriteStream, WriteIntVectorsRoundTrip) {
    // The first byte holds the sign in 0x80 and a size marker below it: 0x40 for one byte, 0x20
    // for two, 0x10 for four, 0x08 for five. The magnitude fills the remaining bits, so 63 is 0x40
    // | 63 = 7F, -63 is FF, and 64 needs two bytes, 0x2000 | 64 = 20 40. INT_MIN has a magnitude
    // of 2^31, which does not fit a positive int.
    const struct {
        int value;
        const char* hex;
    } cases[] = {
        {0, "40"},
        {63, "7F"},
        {-1, "C1"},
        {-63, "FF"},
        {64, "20 40"},
        {-64, "A0 40"},
        {8191, "3F FF"},
        {-8191, "BF FF"},
        {8192, "10 00 20 00"},
        {-8192, "90 00 20 00"},
        {0x0FFFFFFF, "1F FF FF FF"},
        {-0x0FFFFFFF, "9F FF FF FF"},
        {0x10000000, "08 10 00 00 00"},
        {INT_MAX, "08 7F FF FF FF"},
        {INT_MIN, "88 80 00 00 00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HexOfInt(c.value), c.hex) << c.value;
        BytesWriteStream stream;
        stream.writeInt(c.value);
        BytesReadStream reader(stream.bytes());
        EXPECT_EQ(reader.readInt(), c.value);
        EXPECT_TRUE(reader.isEnd());
    }
}

TEST_F(BytesStreamTest, GetLenSizeOnBothSidesOfEachThresholdAndNegative) {
    // Lengths have no sign bit, so they hold one bit more than ints in the short forms: 7 bits in
    // one byte, 14 in two and 29 in four. That puts the limits at 127, 16383 and 0x1FFFFFFF.
    const struct {
        int n, size;
    } cases[] = {{0, 1},     {127, 1},        {128, 2},        {16383, 2},
                 {16384, 4}, {0x1FFFFFFF, 4}, {0x20000000, 5}, {INT_MAX, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(BytesWriteStream::getLenSize(c.n), c.size) << c.n;
        BytesWriteStream stream;
        stream.writeLen(c.n);
        EXPECT_EQ(stream.length(), c.size) << c.n;
        BytesReadStream reader(stream.bytes());
        EXPECT_EQ(reader.readLen(), c.n);
    }
    // A negative length is logged and answered with 1; it does not throw.
    EXPECT_EQ(BytesWriteStream::getLenSize(-1), 1);
    EXPECT_TRUE(ConsoleHas(Engine::LogType::Error, "getLenSize: a negative length"));
}

TEST(BytesWriteStream, ObjectLengthPrefixesItsBodyAndMovesItWhenLong) {
    BytesWriteStream stream;
    stream.startWriteObj();
    stream.writeInt(1);
    stream.startWriteObj();
    stream.endWriteObj();
    stream.endWriteObj();
    // The outer body is two bytes long: 41 is the int 1 and 00 is the empty inner object.
    EXPECT_EQ(Hex(stream.bytes()), "02 41 00");

    BytesWriteStream big;
    big.writeByte(0xAA);
    big.startWriteObj();
    for (int i = 0; i < 200; ++i) big.writeByte(i);
    big.endWriteObj();
    // A body of 200 bytes is too long for a one-byte length. It gets 0x8000 | 200 = 80 C8, so the
    // body starts at index 3 and its last byte is at 202.
    ASSERT_EQ(big.length(), 1 + 2 + 200);
    EXPECT_EQ(big.getByte(1), 0x80);
    EXPECT_EQ(big.getByte(2), 200);
    EXPECT_EQ(big.getByte(3), 0);
    EXPECT_EQ(big.getByte(202), 199);
    BytesReadStream reader(big.bytes());
    EXPECT_EQ(reader.readByte(), 0xAA);
    reader.startReadObj();
    EXPECT_EQ(reader.bytesAvailable(), 200);
    for (int i = 0; i < 200; ++i) reader.readByte();
    reader.endReadObj();
    EXPECT_TRUE(reader.isEnd());
    EXPECT_THROW(big.getByte(203), BytesStreamError);
    // Ending an object that was never started is an error for the writer too.
    EXPECT_THROW(BytesWriteStream().endWriteObj(), BytesStreamError);
}

TEST(BytesWriteStream, ReserveTextFloatAndBoolean) {
    BytesWriteStream stream;
    stream.writeByte(7);
    // The result is the index of the reserved byte, which reads 0 until it is filled.
    EXPECT_EQ(stream.reserveOneByte(), 1);
    stream.writeUTF("中a");
    stream.writeFloat(1.5f);
    stream.writeBoolean(true);
    // The 04 counts UTF-8 bytes, not characters: three for the first and one for the "a". The
    // float follows with its high byte first, 3F C0 00 00.
    EXPECT_EQ(Hex(stream.bytes()), "07 00 04 E4 B8 AD 61 3F C0 00 00 01");
    BytesReadStream reader(stream.bytes());
    reader.readByte();
    reader.readByte();
    EXPECT_EQ(reader.readUTF(), "中a");
    EXPECT_EQ(reader.readFloat(), 1.5f);
    EXPECT_TRUE(reader.readBoolean());
}

TEST(BytesWriteStream, FixedBufferAndWriteLimitRefuseToGrow) {
    BytesWriteStream fixed(std::vector<std::uint8_t>(2), false);
    // 64 takes the two-byte form and fills the buffer exactly, so even one more byte is refused.
    fixed.writeInt(64);
    EXPECT_THROW(fixed.writeByte(1), BytesStreamError);
    EXPECT_EQ(fixed.length(), 2);

    BytesWriteStream limited;
    limited.setWriteLenLimit(3);
    limited.writeInt(8191);
    // Two of the three bytes are used and 8192 needs four. The refused write must leave nothing
    // behind, since the single byte after it still has to fit.
    EXPECT_THROW(limited.writeInt(8192), BytesStreamError);
    limited.writeByte(1);
    EXPECT_EQ(limited.length(), 3);
}

TEST(BytesReadStream, RefusesWhatTheWriterNeverWrites) {
    // The cases are input that ends early, long forms of values that have a shorter one, values
    // outside the int range, and bad first bytes. For instance, 20 3F holds 63, which must be
    // written as 7F, and 88 80 00 00 01 would be one below INT_MIN.
    const struct {
        std::vector<std::uint8_t> bytes;
        const char* why;
    } cases[] = {
        {Bytes({}), "empty"},
        {Bytes({0x20}), "two-byte int cut short"},
        {Bytes({0x10, 0, 0}), "four-byte int cut short"},
        {Bytes({0x08, 0x10, 0, 0}), "five-byte int cut short"},
        {Bytes({0xC0}), "negative zero"},
        {Bytes({0x20, 0x3F}), "two-byte form of 63"},
        {Bytes({0x10, 0x00, 0x1F, 0xFF}), "four-byte form of 8191"},
        {Bytes({0x08, 0x0F, 0xFF, 0xFF, 0xFF}), "five-byte form of 0x0FFFFFFF"},
        {Bytes({0x08, 0x80, 0x00, 0x00, 0x00}), "2^31 positive"},
        {Bytes({0x88, 0x80, 0x00, 0x00, 0x01}), "below INT_MIN"},
        {Bytes({0x00}), "no size marker"},
        {Bytes({0x09, 0x10, 0, 0, 0}), "stray bits in the five-byte marker"},
    };
    for (const auto& c : cases) {
        BytesReadStream reader(c.bytes);
        EXPECT_THROW(reader.readInt(), BytesStreamError) << c.why;
    }
    // Only 0 and 1 are booleans; other bytes are not taken as true.
    for (const auto& bytes : {Bytes({2}), Bytes({0xFF}), Bytes({})}) {
        BytesReadStream reader(bytes);
        EXPECT_THROW(reader.readBoolean(), BytesStreamError);
    }
    // The first three prefixes spell 127, 16383 and 0x1FFFFFFF one size too long. The fourth means
    // 2^31, more than an int holds, and the last promises five bytes of text but has one.
    for (const auto& bytes :
         {Bytes({0x80, 0x7F}), Bytes({0xC0, 0, 0x3F, 0xFF}), Bytes({0xE0, 0x1F, 0xFF, 0xFF, 0xFF}),
          Bytes({0xE0, 0x80, 0, 0, 0}), Bytes({0xF0}), Bytes({0x05, 'a'})}) {
        BytesReadStream reader(bytes);
        EXPECT_THROW(reader.readUTF(), BytesStreamError) << Hex(bytes);
    }
}

TEST(BytesReadStream, ObjectsBoundTheirReadsAndMustBeConsumedExactly) {
    // The length 2 covers 41 and 42, the ints 1 and 2.
    const auto bytes = Bytes({0x02, 0x41, 0x42, 0x43});
    {
        BytesReadStream reader(bytes);
        reader.startReadObj();
        EXPECT_EQ(reader.readInt(), 1);
        EXPECT_EQ(reader.readInt(), 2);
        EXPECT_THROW(reader.readInt(), BytesStreamError);  // the 0x43 lies outside the object
    }
    {
        BytesReadStream reader(bytes);
        reader.startReadObj();
        reader.readInt();
        // One byte of the object is still unread, and ending it early is refused instead of
        // skipping the rest.
        EXPECT_THROW(reader.endReadObj(), BytesStreamError);
    }
    {
        const auto tooLong = Bytes({0x05, 0x41});
        BytesReadStream reader(tooLong);
        // The length claims five bytes and one is left, so the object is refused when it starts,
        // before its content is read.
        EXPECT_THROW(reader.startReadObj(), BytesStreamError);
    }
    BytesReadStream reader(bytes);
    EXPECT_THROW(reader.endReadObj(), BytesStreamError);
}

TEST(BytesReadStream, DeeplyNestedObjectsRoundTrip) {
    BytesWriteStream stream;
    // Objects are opened inside one another and closed together at the end. The first int takes
    // one byte, and each of the 39 inner objects takes a length byte and a two-byte int, so the
    // outermost body is 1 + 39 * 3 = 118 bytes.
    for (int i = 0; i < 40; ++i) {
        stream.startWriteObj();
        stream.writeInt(i * 100);
    }
    for (int i = 0; i < 40; ++i) stream.endWriteObj();
    BytesReadStream reader(stream.bytes());
    for (int i = 0; i < 40; ++i) {
        reader.startReadObj();
        EXPECT_EQ(reader.readInt(), i * 100);
    }
    // Depth counts the objects that are open at the moment, not those read so far.
    EXPECT_EQ(reader.depth(), 40);
    for (int i = 0; i < 40; ++i) reader.endReadObj();
    EXPECT_EQ(reader.depth(), 0);
    EXPECT_TRUE(reader.isEnd());
}
