#include "Sorvex/Core/Model/PlayerPrefsProvider.h"

#include "Engine/PlayerPrefs.h"

namespace Sorvex::Core::Model::detail {

namespace {
// Every face is a base of exactly one PlayerPrefsProvider.
template <class Face>
const PlayerPrefsProvider& Owner(const Face* face) {
    return static_cast<const PlayerPrefsProvider&>(*face);
}
}  // namespace

int PlayerPrefsIntFace::Data() const {
    return Engine::PlayerPrefs::GetInt(Owner(this).Key, PlayerPrefsProvider::DefaultInt);
}
void PlayerPrefsIntFace::SetData(int value) {
    Engine::PlayerPrefs::SetInt(Owner(this).Key, value);
}

float PlayerPrefsFloatFace::Data() const {
    return Engine::PlayerPrefs::GetFloat(Owner(this).Key, Owner(this).DefaultFloat);
}
void PlayerPrefsFloatFace::SetData(float value) {
    Engine::PlayerPrefs::SetFloat(Owner(this).Key, value);
}

bool PlayerPrefsBoolFace::Data() const {
    return Engine::PlayerPrefs::GetInt(Owner(this).Key, Owner(this).DefaultBool ? 1 : 0) != 0;
}
void PlayerPrefsBoolFace::SetData(bool value) {
    Engine::PlayerPrefs::SetInt(Owner(this).Key, value ? 1 : 0);
}

std::optional<std::string> PlayerPrefsTextFace::Data() const {
    const std::string& key = Owner(this).Key;
    // The preferences have no absent text: a key that is missing, or holds another type, reads back as
    // whatever default is passed, so two different defaults tell it apart from any stored text.
    std::string text = Engine::PlayerPrefs::GetString(key, "\x01");
    if (text == "\x01" && Engine::PlayerPrefs::GetString(key, "\x02") == "\x02") {
        return PlayerPrefsProvider::DefaultString();
    }
    return text;
}
void PlayerPrefsTextFace::SetData(std::optional<std::string> value) {
    if (value) {
        Engine::PlayerPrefs::SetString(Owner(this).Key, *value);
    } else {
        Engine::PlayerPrefs::DeleteKey(Owner(this).Key);
    }
}

}  // namespace Sorvex::Core::Model::detail
