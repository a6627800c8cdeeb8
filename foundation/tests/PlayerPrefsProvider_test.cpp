/*
 * Checks that a provider bound to one preference key reads and writes it as an integer, float,
 * flag or optional text. The key holds one value at a time, so writing another type replaces it,
 * and reading a type that does not fit gives that type's default or an absent text. Values are
 * checked through the provider and directly in the engine's preferences, and at the end across an
 * engine restart.
 */
#include "Sorvex/Core/Model/PlayerPrefsProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Engine/PlayerPrefs.h"
#include "EngineTest.h"

using Sorvex::Core::Model::IProvider;
using Sorvex::Core::Model::PlayerPrefsProvider;

namespace {

class PlayerPrefsProviderTest : public EngineTest {};

TEST_F(PlayerPrefsProviderTest, NeverWrittenKeysReadTheDefaults) {
    PlayerPrefsProvider provider("never");
    EXPECT_EQ(provider.Data<int>(), 0);
    EXPECT_EQ(provider.Data<float>(), 0.0f);
    EXPECT_FALSE(provider.Data<bool>());
    EXPECT_EQ(provider.Data<std::optional<std::string>>(), std::nullopt);

    // The defaults are looked up at each read, so changing them affects a provider that has
    // already been read.
    provider.DefaultFloat = 2.5f;
    provider.DefaultBool = true;
    EXPECT_EQ(provider.Data<float>(), 2.5f);
    EXPECT_TRUE(provider.Data<bool>());
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("never")) << "reading writes nothing";
}

TEST_F(PlayerPrefsProviderTest, EachTypeReadsBackWhatWasWritten) {
    PlayerPrefsProvider provider("key");
    provider.DefaultBool = true;
    provider.SetData(false);
    EXPECT_FALSE(provider.Data<bool>()) << "a written false beats a true default";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("key"), 0);
    provider.SetData(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("key"), 1) << "flags are stored as 1 and 0";
    // Written past the provider, to put a number under the key that a flag write would not store.
    Engine::PlayerPrefs::SetInt("key", -3);
    EXPECT_TRUE(provider.Data<bool>()) << "any integer other than 0 reads true";

    provider.SetData(-42);
    EXPECT_EQ(provider.Data<int>(), -42);
    provider.SetData(0.25f);
    EXPECT_EQ(provider.Data<float>(), 0.25f);

    // A literal has to end up as text: in C++ a pointer converts to bool more readily than to
    // std::string, so a careless overload set would store a flag. The trailing space must survive
    // too.
    provider.SetData("同意 ");
    EXPECT_EQ(provider.Data<std::optional<std::string>>(), "同意 ");
    provider.SetData(std::string());
    EXPECT_EQ(provider.Data<std::optional<std::string>>(), "") << "an empty text is not an absent one";
    // Writing an absent text removes the key, whereas the empty text above keeps it.
    provider.SetData(std::optional<std::string>());
    EXPECT_EQ(provider.Data<std::optional<std::string>>(), std::nullopt);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("key"));
}

TEST_F(PlayerPrefsProviderTest, AKeyHoldingAnotherTypeReadsAsAbsentText) {
    PlayerPrefsProvider provider("number");
    provider.SetData(7);
    EXPECT_EQ(provider.Data<std::optional<std::string>>(), std::nullopt);
    // A text of a single control character is a real value and must not be read as absent.
    Engine::PlayerPrefs::SetString("number", "\x01");
    EXPECT_EQ(provider.Data<std::optional<std::string>>(), "\x01");
}

TEST_F(PlayerPrefsProviderTest, WorksThroughEachInterface) {
    PlayerPrefsProvider provider("privacyIsAgreed");
    // The three references are views of one object and one key, so a write through one shows in
    // the others: the flag true is stored as 1 and reads as the number 1.
    IProvider<bool>& flag = provider;
    IProvider<int>& number = provider;
    IProvider<std::optional<std::string>>& text = provider;
    flag.SetData(true);
    EXPECT_TRUE(flag.Data());
    EXPECT_EQ(number.Data(), 1);
    text.SetData("v2");
    EXPECT_EQ(text.Data(), "v2");
    EXPECT_EQ(number.Data(), 0) << "the key now holds a text";
}

TEST_F(PlayerPrefsProviderTest, ValuesOutliveTheEngineOnceSaved) {
    {
        PlayerPrefsProvider agreed("privacyIsAgreed");
        PlayerPrefsProvider version("privacyAgreedVersion");
        agreed.SetData(true);
        version.SetData("1.2");
    }
    engine().Quit();  // the engine saves its preferences at quit
    // A copy, because the engine that holds the options is destroyed on the next line. Reusing
    // them points the new engine at the same stored preferences.
    const auto options = engine().Options();
    engine_.reset();
    engine_ = std::make_unique<Engine::GameEngine>(options);
    // The main thread is installed anew, since the engine it was installed for is gone.
    Foundation::GameServices::MainThreadSyncContext::Install();
    // New provider objects are used, so the values can only come from the saved preferences.
    EXPECT_TRUE(PlayerPrefsProvider("privacyIsAgreed").Data<bool>());
    EXPECT_EQ(PlayerPrefsProvider("privacyAgreedVersion").Data<std::optional<std::string>>(), "1.2");
}

}  // namespace
