/*
 * Checks the two config value types and the text that links them. The first tests read numbers
 * from text and pin down which forms are accepted; the later ones cover the empty value, the text
 * a local default writes and the choice of its typed field. Doubles go both ways, from value to
 * text and back, and must come out equal.
 */
#include "Sorvex/RemoteConfig/Model/ConfigValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Sorvex/RemoteConfig/Setting/ConfigValue.h"

using Sorvex::RemoteConfig::ValueSource;
using Sorvex::RemoteConfig::Model::ConfigValue;
using LocalValue = Sorvex::RemoteConfig::Setting::ConfigValue;

namespace {

TEST(ConfigValue, DoubleValueReadsInvariantNumbers) {
    // Blanks around the number, commas between digits and a bare leading or trailing point are
    // accepted. A number too large for a double becomes infinity and is no error.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0.5", 0.5},
        {"42", 42},
        {"-2.5e3", -2500},
        {"+1E-2", 0.01},
        {"  7.25\t\n", 7.25},
        {"1,234,567.5", 1234567.5},
        {".5", 0.5},
        {"5.", 5},
        {"0.1", 0.1},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"-Infinity", -std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigValue::FromText(c.text, ValueSource::Remote).DoubleValue(), c.value) << c.text;
    }
    // NaN is unequal even to itself, so it cannot be a row of the table above.
    EXPECT_TRUE(std::isnan(ConfigValue::FromText("NaN", ValueSource::Remote).DoubleValue()));
}

TEST(ConfigValue, DoubleValueOfTextThatIsNoNumberIsAFormatError) {
    // A comma is refused before the first digit, and so is an exponent without digits. Empty and
    // blank texts count as errors, not as zero.
    for (const char* text :
         {"", " ", "abc", "1.2.3", "0x10", "1,5e", "True", "{\"a\":1}", "1 2", ",5", "--1"}) {
        // Caught by hand because the message is checked as well as the type; an exception of
        // another type escapes and fails the test.
        try {
            (void)ConfigValue::FromText(text, ValueSource::Remote).DoubleValue();
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Input string was not in a correct format.");
        }
    }
    EXPECT_THROW((void)ConfigValue().DoubleValue(), std::invalid_argument) << "the empty value is no number";
}

TEST(ConfigValue, TheEmptyValueHasNoDataAndNoSource) {
    const ConfigValue empty;
    EXPECT_TRUE(empty.Data.empty());
    EXPECT_EQ(empty.Source(), ValueSource::None);
    EXPECT_EQ(empty.StringValue(), "");
    // The trailing blank must survive: text is trimmed for reading numbers, not when it is
    // returned as a string.
    const ConfigValue text = ConfigValue::FromText("欢迎 ", ValueSource::Local);
    EXPECT_EQ(text.StringValue(), "欢迎 ");
    EXPECT_EQ(text.ToString(), "欢迎 ");
}

// A local default's text is what the Debug source serves, so it must read back as the same value.
TEST(ConfigValue, LocalDefaultsWriteTheirValueAsText) {
    // The smallest long is written as a subtraction because 9223372036854775808 does not fit a
    // long long before the minus sign is applied.
    const struct {
        LocalValue entry;
        const char* text;
    } cases[] = {
        {LocalValue::OfString("s", "hello"), "hello"},
        {LocalValue::OfLong("l", -9223372036854775807LL - 1), "-9223372036854775808"},
        {LocalValue::OfDouble("half", 0.5), "0.5"},
        {LocalValue::OfDouble("tenth", 0.1), "0.1"},
        {LocalValue::OfDouble("tiny", 1e-7), "1E-07"},
        {LocalValue::OfDouble("big", 1e20), "1E+20"},
        {LocalValue::OfBool("yes", true), "True"},
        {LocalValue::OfBool("no", false), "False"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.entry.ValueText(), c.text) << c.entry.Key;
        EXPECT_EQ(c.entry.ToString(), c.entry.Key + " = " + c.text);
        if (c.entry.ValueType == Sorvex::RemoteConfig::Setting::ValueType::Double) {
            // Compared exactly and not within a tolerance, so the text must carry enough digits to
            // give back the same double.
            EXPECT_EQ(ConfigValue::FromText(c.text, ValueSource::Local).DoubleValue(),
                      c.entry.LocalValueDouble);
        }
    }
}

TEST(ConfigValue, ValueFollowsTheValueType) {
    LocalValue entry;
    // All four fields are filled, so a wrong choice would show up as another type or value.
    entry.LocalValueString = "s";
    entry.LocalValueLong = 7;
    entry.LocalValueDouble = 2.5;
    entry.LocalValueBool = true;
    entry.ValueType = Sorvex::RemoteConfig::Setting::ValueType::Long;
    EXPECT_EQ(std::get<std::int64_t>(entry.Value()), 7);
    entry.ValueType = Sorvex::RemoteConfig::Setting::ValueType::Bool;
    EXPECT_EQ(std::get<bool>(entry.Value()), true);
    // No enumerator has the value 9; Value must throw for it and not fall back to one of the
    // fields.
    entry.ValueType = static_cast<Sorvex::RemoteConfig::Setting::ValueType>(9);
    EXPECT_THROW((void)entry.Value(), std::out_of_range);
}

}  // namespace
