#pragma once

#include <memory>
#include <string>
#include <utility>

#include "Engine/UIElements/Panel.h"
#include "Engine/UIElements/Label.h"

namespace Engine::UIElements {

// A labelled control holding a value. Setting the value sends ChangeEvent<T> to the field when it
// changes; SetValueWithoutNotify does not.
template <class T>
class BaseField : public VisualElement {
public:
    explicit BaseField(std::string label) {
        AddToClassList("unity-base-field");
        style().flexDirection = FlexDirection::Row;
        labelElement_ = std::make_shared<Label>(std::move(label));
        labelElement_->SetName("label");
        labelElement_->AddToClassList("unity-base-field__label");
        labelElement_->style().minWidth = Length::Pixels(80);
        labelElement_->style().unityTextAlign = TextAnchor::MiddleLeft;
        labelElement_->style().marginRight = 4;
        Add(labelElement_);
        UpdateLabelDisplay();
    }

    const T& value() const noexcept { return value_; }
    void SetValue(T next) {
        if (next == value_) return;
        T previous = std::exchange(value_, std::move(next));
        OnValueChanged();
        if (auto* p = panel()) {
            ChangeEvent<T> change(std::move(previous), value_);
            p->SendEvent(change, *this);
        }
    }
    void SetValueWithoutNotify(T next) {
        value_ = std::move(next);
        OnValueChanged();
    }
    std::uint64_t RegisterValueChangedCallback(std::function<void(ChangeEvent<T>&)> callback) {
        return RegisterCallback<ChangeEvent<T>>(std::move(callback));
    }

    Label& labelElement() noexcept { return *labelElement_; }
    const std::string& label() const noexcept { return labelElement_->text(); }
    void SetLabel(std::string text) {
        labelElement_->SetText(std::move(text));
        UpdateLabelDisplay();
    }

    // Shows a dash in place of the value (a choice among several values).
    bool showMixedValue() const noexcept { return mixed_; }
    void SetShowMixedValue(bool mixed) {
        mixed_ = mixed;
        OnValueChanged();
    }

protected:
    virtual void OnValueChanged() { MarkDirtyLayout(); }
    T value_{};

private:
    void UpdateLabelDisplay() {
        labelElement_->style().display = labelElement_->text().empty() ? DisplayStyle::None : DisplayStyle::Flex;
    }
    std::shared_ptr<Label> labelElement_;
    bool mixed_ = false;
};

// The text a field shows for a mixed value.
inline constexpr const char* MixedValueString = "\u2014";

}  // namespace Engine::UIElements
