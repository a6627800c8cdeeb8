/*
 * Checks the label container from first use to its file on disk. Labels can be added before the
 * archive has been read, are saved a few frames later and come back after a restart.
 */
#include <gtest/gtest.h>

#include "Support/File.h"
#include "Sorvex/Extension/Tag/DynamicTagHandler.h"
#include "TagFixture.h"

namespace TagTests {
namespace {

using Sorvex::Extension::Tag::DynamicTagHandler;

class LabelTest : public TagTest {
protected:
    // Reads the file itself, not the handler's memory, so callers pump frames first to let the
    // save finish.
    static std::vector<std::string> Stored() {
        const std::string text = Support::File::ReadAll(ObjectFile("S_Label_Container.json"));
        return nlohmann::json::parse(text)["labels"].get<std::vector<std::string>>();
    }
};

TEST_F(LabelTest, PendingBeforeTheArchiveIsReadThenSaved) {
    // Without waiting, no frame has run yet and the archive is still unread.
    StartPackages(nlohmann::json::object(), false);
    EXPECT_FALSE(DynamicTagHandler::IsReady());
    // False here does not mean lost: the label is held and counts as present at once.
    EXPECT_FALSE(DynamicTagHandler::SendTag("early"));
    EXPECT_TRUE(DynamicTagHandler::HasLabel("early"));
    EXPECT_FALSE(DynamicTagHandler::SendTag(""));
    ASSERT_TRUE(PumpUntil([] { return DynamicTagHandler::IsReady(); }));
    Pump(6);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"early"}));

    Restart();
    StartPackages();
    EXPECT_TRUE(DynamicTagHandler::HasLabel("early"));
}

TEST_F(LabelTest, ALabelTwiceSavesOnceAndClearEmptiesTheArchive) {
    StartPackages();
    // Start-up may log saves of its own, so the test compares with this count.
    const std::size_t saves = ConsoleCount("Start save tag archive.");
    EXPECT_TRUE(DynamicTagHandler::SendTag("x"));
    EXPECT_FALSE(DynamicTagHandler::SendTag("x"));
    Pump(6);
    EXPECT_EQ(ConsoleCount("Start save tag archive."), saves + 1);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"x"}));

    DynamicTagHandler::Clear();
    EXPECT_FALSE(DynamicTagHandler::HasLabel("x"));
    EXPECT_TRUE(DynamicTagHandler::IsReady());
    Pump(6);
    // Clearing writes an empty label list; the file stays and can still be parsed.
    EXPECT_TRUE(Stored().empty());
    EXPECT_TRUE(ConsoleHas("Clear tag archive."));
}

}  // namespace
}  // namespace TagTests
