/*
 * Checks how package log lines are filtered, tagged and routed, by starting a test engine and
 * reading its console afterwards. A logger from LogUtils writes a line when its level shares a bit
 * with the mask, sending it to the installed printer or, with none installed, to the engine
 * console. The framework logger goes to the console even while a printer is installed, and takes
 * its mask from the service settings. Tags depend on the sender and on whether the engine runs as
 * the editor. Tests that log call StartEngine first, since the console belongs to the engine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Foundation/GameServices/DefaultPrinter.h"
#include "Foundation/GameServices/GameServiceLogger.h"
#include "Foundation/GameServices/GameServiceSettings.h"
#include "Foundation/GameServices/LogUtils.h"
#include "Foundation/GameServices/Logger.h"
#include "Foundation/GameServices/SettingStore.h"
#include "PackagesTestKit.h"

namespace packages_test {
namespace {

class LoggerTest : public PackagesTest {};

// One mask with the outcome for each level: character i of written is '1' when level i of the
// test's array should reach the console.
struct MaskCase {
    int mask;
    const char* written;  // for Debug, Info, Warn, Error, Fatal
};

TEST_F(LoggerTest, ALineIsWrittenWhenItsLevelSharesABitWithTheMask) {
    StartEngine();
    const LogLevel levels[] = {LogLevel::Debug, LogLevel::Info, LogLevel::Warn, LogLevel::Error,
                               LogLevel::Fatal};
    // Debug is bit 1, Info 2, Warn 4, Error 8 and Fatal 16, so 12 is Warn plus Error and gives
    // 00110. In two's complement -2 has every bit set except the lowest, which shuts out Debug
    // alone.
    const MaskCase cases[] = {{-2, "01111"}, {0, "00000"},  {-1, "11111"},
                              {30, "01111"}, {12, "00110"}, {1, "10000"}};
    for (const MaskCase& c : cases) {
        auto logger = LogUtils::Provide("T", Mask(c.mask));
        for (int i = 0; i < 5; ++i) {
            // Cleared before each level, so that the size is 0 or 1 for this one line.
            console().Clear();
            logger->Log("line", levels[i]);
            EXPECT_EQ(console().Size(), c.written[i] == '1' ? 1u : 0u)
                << "mask " << c.mask << ", level " << static_cast<int>(levels[i]);
        }
    }
}

TEST_F(LoggerTest, TheConsoleKindFollowsTheHighestKindOfBit) {
    StartEngine();
    struct KindCase {
        LogLevel level;
        Engine::LogType kind;
    };
    // The last two rows combine levels: Warn | Error is 4 + 8 and counts as an error, Warn | Info
    // is 4 + 2 and counts as a warning, so the higher bit decides.
    const KindCase cases[] = {{LogLevel::Debug, Engine::LogType::Log},
                              {LogLevel::Info, Engine::LogType::Log},
                              {LogLevel::Warn, Engine::LogType::Warning},
                              {LogLevel::Error, Engine::LogType::Error},
                              {LogLevel::Fatal, Engine::LogType::Error},
                              {LogLevel::Warn | LogLevel::Error, Engine::LogType::Error},
                              {LogLevel::Warn | LogLevel::Info, Engine::LogType::Warning}};
    for (const KindCase& c : cases) {
        console().Clear();
        DefaultPrinter::Println("[T]", "text", c.level);
        EXPECT_EQ(Lines(), (std::vector<Line>{{c.kind, "[T] text"}})) << static_cast<int>(c.level);
    }
    console().Clear();
    // An empty tag or an empty text drops the whole line, so neither call leaves anything behind.
    DefaultPrinter::Println("", "text", LogLevel::Info);
    DefaultPrinter::Println("[T]", "", LogLevel::Info);
    EXPECT_TRUE(Lines().empty());
}

// Keeps each line as tag, space, text and ignores the level. The lock is needed because several
// threads print at once in the replacement test; lines is read without it only when no writer is
// running any more.
class Collecting final : public IPrinter {
public:
    void Println(std::string_view tag, std::string_view message, LogLevel) override {
        std::lock_guard lock(mutex);
        lines.push_back(std::string(tag) + " " + std::string(message));
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

TEST_F(LoggerTest, AnInstalledPrinterTakesPackageLinesButNotTheFrameworkLogger) {
    StartEngine();
    auto printer = std::make_shared<Collecting>();
    LogUtils::InstallDefaultPrinter(printer);
    LogUtils::Provide("Pkg", LogLevel::All)->Log("to the printer", LogLevel::Info);
    GameServiceLogger::Default().Log("to the console", LogLevel::Info);

    EXPECT_EQ(printer->lines, std::vector<std::string>{"[Pkg] to the printer"});
    EXPECT_EQ(Lines(), (std::vector<Line>{Plain("[Game-Services] to the console")}));

    // Installing null takes the custom printer out, and package lines go to the engine console
    // again.
    LogUtils::InstallDefaultPrinter(nullptr);
    LogUtils::Provide("Pkg", LogLevel::All)->Log("back on the console", LogLevel::Info);
    EXPECT_TRUE(console().Contains(Engine::LogType::Log, "[Pkg] back on the console"));
}

TEST_F(LoggerTest, LinesWrittenWhileThePrinterIsReplacedReachOneOfThePrinters) {
    StartEngine();
    auto first = std::make_shared<Collecting>();
    auto second = std::make_shared<Collecting>();
    LogUtils::InstallDefaultPrinter(first);
    auto logger = LogUtils::Provide("Pkg", LogLevel::All);

    constexpr int kThreads = 4, kLines = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        // The threads share one logger by reference, so they have to be joined before it goes out
        // of scope.
        writers.emplace_back([&] {
            for (int i = 0; i < kLines; ++i) logger->Log("x", LogLevel::Info);
        });
    }
    // Even values of i install second and odd ones first, so the swaps end on first at i = 49.
    // They can overlap the writers, so a line may land in either printer.
    for (int i = 0; i < 50; ++i) LogUtils::InstallDefaultPrinter(i % 2 ? first : second);
    for (auto& writer : writers) writer.join();

    // The total must be 4 * 200 = 800: a smaller sum means a lost line, a larger one a line
    // printed twice. The empty console shows that no swap leaves a moment without a printer.
    EXPECT_EQ(first->lines.size() + second->lines.size(), static_cast<std::size_t>(kThreads * kLines));
    EXPECT_EQ(console().Size(), 0u);
}

// A sender that brings its own logger. ProvideLogger has to return this very object, so the test
// compares pointers and not tags.
class Provided final : public ILoggerProvider {
public:
    std::shared_ptr<ILogger> Provider() const override { return own; }
    std::shared_ptr<ILogger> own = std::make_shared<Logger>("[own]", LogLevel::All);
};

// Gets no id in its config, so its tag falls back to the type name.
class Anonymous final : public FakeModule {
public:
    using FakeModule::FakeModule;
};

struct Gadget {};

TEST_F(LoggerTest, ProvideLoggerTagsBySender) {
    StartEngine();
    FakeConfig named;
    named.id = "Sorvex.Widget";
    FakeModule package(named);
    Anonymous anonymous;
    Provided provided;
    Gadget gadget;

    // The cast to a reference throws std::bad_cast for a logger of another type, so a wrong kind
    // fails the test instead of giving a misleading tag.
    auto tagOf = [](const std::shared_ptr<ILogger>& logger) { return dynamic_cast<Logger&>(*logger).Tag(); };
    EXPECT_EQ(tagOf(LogUtils::ProvideLogger(&package, LogLevel::All)), "[Sorvex.Widget]");
    EXPECT_EQ(tagOf(LogUtils::ProvideLogger(&anonymous, LogLevel::All)), "[Anonymous]");
    EXPECT_EQ(tagOf(LogUtils::ProvideLogger(&gadget, LogLevel::All)), "[Gadget]");
    EXPECT_EQ(LogUtils::ProvideLogger(&provided, LogLevel::All), provided.own);
    // A null sender is allowed and gives the framework logger itself, compared by address.
    EXPECT_EQ(LogUtils::ProvideLogger(nullptr, LogLevel::All).get(), &GameServiceLogger::Default());
    EXPECT_EQ(LogUtils::ProvideLogger(&package, Mask(12))->LogLevel(), Mask(12));
    // Outside the editor a service name stays bare, without even the brackets that package tags
    // carry.
    EXPECT_EQ(LogUtils::ServiceTagWrapper("Firebase"), "Firebase");
}

TEST_F(LoggerTest, InTheEditorTagsCarryColourMarkup) {
    StartEngine(true);
    EXPECT_EQ(dynamic_cast<Logger&>(*LogUtils::Provide("Pkg", LogLevel::All)).Tag(),
              "<color=#B0E2FF>[Pkg]</color>");
    // In the editor a service name gains brackets as well as colour.
    EXPECT_EQ(LogUtils::ServiceTagWrapper("Firebase"), "<color=#2E8B57>[Firebase]</color>");
    EXPECT_EQ(dynamic_cast<GameServiceLogger&>(GameServiceLogger::Default()).Tag(),
              "<color=#FF7F00>[Game-Services]</color>");
    // In the editor the mask comes from the generated settings.
    EXPECT_EQ(GameServiceLogger::Default().LogLevel(), Mask(30));
}

TEST_F(LoggerTest, TheFrameworkLoggersMaskIsReadOnceFromTheServiceSettings) {
    StartEngine();
    auto settings = std::make_shared<GameServiceSettings>();
    settings->LogLevel = LogLevel::Error;
    // Stored before its own line is logged, so the logger made for that line already reads it.
    SettingStore::RegisterSettings(settings);
    EXPECT_EQ(GameServiceLogger::Default().LogLevel(), LogLevel::Error);

    SettingStore::RegisterSettings(std::make_shared<GameServiceSettings>());
    EXPECT_EQ(GameServiceLogger::Default().LogLevel(), LogLevel::Error) << "kept once read";
    // Info is 2 and the mask is Error, 8; they share no bit, so the line is dropped.
    GameServiceLogger::Default().Log("dropped", LogLevel::Info);
    EXPECT_FALSE(console().ContainsText(Engine::LogType::Log, "dropped"));
}

TEST_F(LoggerTest, WithoutServiceSettingsTheFrameworkLoggerKeepsDebugOut) {
    StartEngine();
    GameServiceLogger::Default().Log("debug", LogLevel::Debug);
    GameServiceLogger::Default().Log("info", LogLevel::Info);
    // Comparing the whole list also shows that looking for absent settings logs nothing of its
    // own.
    EXPECT_EQ(Lines(), (std::vector<Line>{Plain("[Game-Services] info")}));
    EXPECT_EQ(SettingStore::TryGetSettings<GameServiceSettings>(), nullptr)
        << "reading the mask stores nothing";
}

TEST(LogLevelText, IsWrittenAsDotNetWritesFlags) {
    // Named bits are joined from the lowest up: 30 is 2 + 4 + 8 + 16. A value with a bit that has
    // no name is written as a number, as 32 and -2 are, while 0 and -1 have names of their own.
    const std::pair<int, const char*> cases[] = {
        {0, "None"},         {-1, "All"},  {-2, "-2"},         {30, "Info, Warn, Error, Fatal"},
        {12, "Warn, Error"}, {1, "Debug"}, {3, "Debug, Info"}, {32, "32"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(ToString(Mask(value)), text) << value;
}

}  // namespace
}  // namespace packages_test
