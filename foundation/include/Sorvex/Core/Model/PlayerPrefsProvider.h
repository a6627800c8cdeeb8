#pragma once

#include <optional>
#include <string>

#include "Sorvex/Core/Model/IProvider.h"

namespace Sorvex::Core::Model {

namespace detail {

// The faces of PlayerPrefsProvider, one per value type (C++ cannot overload Data on its result alone).
class PlayerPrefsIntFace : public IProvider<int> {
public:
    int Data() const override;
    void SetData(int value) override;
};
class PlayerPrefsFloatFace : public IProvider<float> {
public:
    float Data() const override;
    void SetData(float value) override;
};
class PlayerPrefsBoolFace : public IProvider<bool> {
public:
    bool Data() const override;
    void SetData(bool value) override;
};
class PlayerPrefsTextFace : public IProvider<std::optional<std::string>> {
public:
    std::optional<std::string> Data() const override;
    void SetData(std::optional<std::string> value) override;
};

}  // namespace detail

// Typed access to one key of the engine's player preferences: as a 32-bit integer, a float, a flag
// (stored as 1 or 0) or a text (absent when never written). Writes are not saved at once; the engine
// saves the preferences at its own times. Main thread, like the preferences.
//
//   PlayerPrefsProvider agreed("privacyIsAgreed");
//   agreed.SetData(true);                    // or: IProvider<bool>& flag = agreed; flag.SetData(true);
//   bool yes = agreed.Data<bool>();
class PlayerPrefsProvider final : public detail::PlayerPrefsIntFace,
                                  public detail::PlayerPrefsFloatFace,
                                  public detail::PlayerPrefsBoolFace,
                                  public detail::PlayerPrefsTextFace {
public:
    explicit PlayerPrefsProvider(std::string key) : Key(std::move(key)) {}

    const std::string Key;
    static constexpr int DefaultInt = 0;
    float DefaultFloat = 0.0f;
    bool DefaultBool = false;
    static std::optional<std::string> DefaultString() { return std::nullopt; }

    template <class T>
    T Data() const {
        return static_cast<const IProvider<T>&>(*this).Data();
    }
    // (These also serve the faces' virtual SetData, so they call the faces by name.)
    void SetData(int value) override { PlayerPrefsIntFace::SetData(value); }
    void SetData(float value) override { PlayerPrefsFloatFace::SetData(value); }
    void SetData(bool value) override { PlayerPrefsBoolFace::SetData(value); }
    // An absent text deletes the key, so that it reads back absent.
    void SetData(std::optional<std::string> value) override {
        PlayerPrefsTextFace::SetData(std::move(value));
    }
    void SetData(const char* value) { SetData(std::optional<std::string>(value)); }
};

}  // namespace Sorvex::Core::Model
