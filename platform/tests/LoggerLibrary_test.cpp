#include "Platform/Native/LoggerLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Common/Outbox.h"
#include "PlatformTest.h"

using Platform::Native::LoggerLibrary;

namespace {

using LoggerLibraryTest = PlatformTest;

TEST_F(LoggerLibraryTest, ResolvesItsOneEntryAndRecordsEachLineInTheOutbox) {
    const auto outbox = folder_.path() / "outbox";
    Platform::Outbox::Enable(outbox);
    // The name has to match exactly, including the leading underscore.
    EXPECT_EQ(LoggerLibrary::Resolve("android_println"), nullptr);
    const auto println = LoggerLibrary::Resolve("_android_println");
    ASSERT_NE(println, nullptr);
    println(5, "EngineLog[CrashModule]", "x");
    // A null tag and a null message are accepted and recorded as empty strings.
    println(3, nullptr, nullptr);
    EXPECT_EQ(LoggerLibrary::Lines(),
              (std::vector<Platform::Native::LoggerLine>{{5, "EngineLog[CrashModule]", "x"}, {3, "", ""}}));

    // The outbox file holds one JSON document per line, so its first line belongs to the first
    // println call.
    std::ifstream file(Platform::Outbox::FileOf(outbox, "logger"));
    std::string first;
    ASSERT_TRUE(std::getline(file, first));
    const auto line = nlohmann::json::parse(first);
    EXPECT_EQ(line["call"], "_android_println");
    EXPECT_EQ(line["args"]["tag"], "EngineLog[CrashModule]");
    EXPECT_EQ(line["args"]["priority"], 5);

    LoggerLibrary::SetEntryMissing(true);
    EXPECT_EQ(LoggerLibrary::Resolve("_android_println"), nullptr);
    // Failed lookups count as well: the wrong name, the successful one and the one after the entry
    // was set missing make three.
    EXPECT_EQ(LoggerLibrary::ResolveCalls(), 3);
}

TEST_F(LoggerLibraryTest, AnEnginesEndForgetsTheLinesAndTheMissingEntry) {
    LoggerLibrary::SetEntryMissing(true);
    // Called directly and not through Resolve, which would return null while the entry is set
    // missing.
    logger__android_println(4, "t", "m");
    engine_.reset();
    EXPECT_TRUE(LoggerLibrary::Lines().empty());
    EXPECT_NE(LoggerLibrary::Resolve("_android_println"), nullptr);
}

}  // namespace
