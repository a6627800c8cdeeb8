/*
 * Tests which word lists the command receiver takes, and on which thread the console opener then
 * runs. The fixture puts a counting lambda into the receiver's static seam, and the tests compare
 * the returned answer with the number of openings.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Foundation/IO/CommandReceiver.h"
#include "LoggerTest.h"

namespace {

using Foundation::IO::CommandReceiver;

// Counts openings and the thread they ran on; restores the empty seam afterwards.
class CommandReceiverTest : public LoggerTest {
protected:
    void SetUp() override {
        LoggerTest::SetUp();
        CommandReceiver::SetConsoleOpener([this] {
            ++opened;
            openedOnMain = engine().IsMainThread();
            return answer;
        });
    }
    // The opener captures this fixture, so the seam is emptied before the fixture goes away.
    void TearDown() override {
        CommandReceiver::SetConsoleOpener(nullptr);
        LoggerTest::TearDown();
    }

    // Atomic because a broken receiver would run the opener on the worker thread.
    std::atomic<int> opened{0};
    std::atomic<bool> openedOnMain{false};
    bool answer = true;
};

TEST_F(CommandReceiverTest, TakesOnlyTwoWordVirtualLogCommands) {
    struct Case {
        std::vector<std::string> words;
        bool taken;
        int opens;
    };
    // Taking a command and opening the console are separate: "0" and "yes" are taken but open
    // nothing, while a wrong word count or another spelling is not taken at all.
    const std::vector<Case> cases = {
        {{"-virtualLog", "1"}, true, 1}, {{"-virtualLog", "0"}, true, 0}, {{"-virtualLog", "yes"}, true, 0},
        {{"-virtualLog"}, false, 0},     {{"-virtualLog", "1", "2"}, false, 0},
        {{"-virtuallog", "1"}, false, 0}, {{}, false, 0},                  {{"-mode", "1"}, false, 0},
    };
    CommandReceiver receiver;
    for (const Case& c : cases) {
        opened = 0;
        EXPECT_EQ(receiver.OnReceiveCmd(c.words), c.taken) << (c.words.empty() ? "" : c.words[0]) << " " << c.words.size();
        EXPECT_EQ(opened.load(), c.opens);
    }
}

TEST_F(CommandReceiverTest, OnTheMainThreadThePanelsAnswerIsTheCommands) {
    CommandReceiver receiver;
    // The opener still runs and is counted; only its answer changes, and the receiver passes that
    // on.
    answer = false;
    EXPECT_FALSE(receiver.OnReceiveCmd({"-virtualLog", "1"}));
    EXPECT_EQ(opened.load(), 1);
    EXPECT_TRUE(openedOnMain.load());

    CommandReceiver::SetConsoleOpener(nullptr);
    EXPECT_FALSE(receiver.OnReceiveCmd({"-virtualLog", "1"})) << "no debug box: the panel cannot open";
}

TEST_F(CommandReceiverTest, FromAWorkerThePanelOpensOnTheMainThreadAtTheNextFrame) {
    CommandReceiver receiver;
    bool taken = false;
    std::thread worker([&] { taken = receiver.OnReceiveCmd({"-virtualLog", "1"}); });
    // The join comes before the read of the plain bool, and no frame has run yet, so the opening
    // is still pending.
    worker.join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(opened.load(), 0) << "not on the worker";
    engine().Step();
    EXPECT_EQ(opened.load(), 1);
    EXPECT_TRUE(openedOnMain.load());
}

}  // namespace
