#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/IO/Log.h"
#include "Foundation/IO/LoggerObjects.h"
#include "Foundation/IO/StackCapture.h"
#include "LoggerTest.h"
#include "Vantor/Box/LogCache.h"

namespace Game {
// A frame of the game's own code, kept out of line so the capture sees it.
[[gnu::noinline]] void WriteFromTheGame() {
    Foundation::IO::Log::I("[Game]", "from the game");
    asm volatile("" ::: "memory");
}
}  // namespace Game

namespace {

using Foundation::IO::StackCapture;
using Foundation::IO::StackFrame;

TEST(StackCaptureTest, DemangledNamesSplitIntoTypeMethodAndShortParameters) {
    struct Case {
        std::string name, type, method;
        std::vector<std::string> parameters;
    };
    const std::vector<Case> cases = {
        {"Foundation::IO::LoggerObjects::Echo(Foundation::IO::IPrinter*, int, std::basic_string_view<char, "
         "std::char_traits<char> >)",
         "Foundation::IO::LoggerObjects", "Echo", {"IPrinter*", "int", "basic_string_view<char, std::char_traits<char> >"}},
        {"void Foundation::IO::Log::I<int>(std::basic_string_view<char, std::char_traits<char> >, "
         "Foundation::IO::LogMessage, int const&)",
         "Foundation::IO::Log", "I<int>", {"basic_string_view<char, std::char_traits<char> >", "LogMessage", "int const&"}},
        {"Game::Shop::Buy() const", "Game::Shop", "Buy", {}},
        {"main", "", "main", {}},
        {"Game::Run()::{lambda()#1}::operator()() const", "Game::Run()::{lambda()#1}", "operator()", {}},
        {"start_thread(void)", "", "start_thread", {}},
    };
    for (const Case& c : cases) {
        const StackFrame frame = StackCapture::ParseFrame(c.name);
        EXPECT_EQ(frame.typeName, c.type) << c.name;
        EXPECT_EQ(frame.methodName, c.method) << c.name;
        EXPECT_EQ(frame.parameterTypes, c.parameters) << c.name;
    }
    EXPECT_TRUE(StackCapture::ParseFrame("Foundation::IO::Log::I()").IsLoggerFrame());
    EXPECT_TRUE(StackCapture::ParseFrame("Vantor::Box::LogCache::PushLog()").IsLoggerFrame());
    EXPECT_FALSE(StackCapture::ParseFrame("Vantor::Box::DebugBox::Run()").IsLoggerFrame());
}

using LiveStackTest = LoggerTest;

TEST_F(LiveStackTest, ALiveCaptureNamesTheLoggersFramesAndLeavesThemOutOfTheText) {
    Vantor::Box::LogCache::Initialized();
    Game::WriteFromTheGame();  // the fallback printer hands the line to the cache, which captures here
    const auto entries = Vantor::Box::LogCache::LOGEntries();
    ASSERT_EQ(entries.size(), 1u);
    const std::string& text = entries[0]->stacktrace;
    EXPECT_NE(text.find("Game:WriteFromTheGame ()"), std::string::npos) << text;
    EXPECT_EQ(text.find("Foundation::IO"), std::string::npos) << text;
    EXPECT_EQ(text.find("Vantor::Box::LogCache"), std::string::npos) << text;

    const auto raw = StackCapture::Capture(false);
    bool namesLogger = false;
    for (const StackFrame& frame : raw->Frames()) namesLogger = namesLogger || frame.typeName == "Foundation::IO::StackCapture";
    EXPECT_TRUE(namesLogger) << "the exported symbols give the logger's own frames their names";
}

}  // namespace
