/*
 * Builds the retained-mode page for the opened experiments, as a list of reusable cards.
 * OnCreateView shows either the list or a placeholder label, while OnInitialized starts a
 * coroutine that replaces the placeholder once the package is up. MakeItem creates a card's named
 * elements and its button callbacks without any experiment; BindItem later stores an experiment in
 * the card's userData and fills those elements. The callbacks look the experiment up again when
 * pressed, act through PanelActions, and usually finish with ReloadExperiments, which refreshes
 * the list from experiments_.
 */
#include "Foundation/Experiment/ExperimentUIPanel.h"

#include "Engine/UIElements/Button.h"
#include "Engine/UIElements/EnumField.h"
#include "Engine/UIElements/Label.h"
#include "Engine/YieldInstruction.h"
#include "Foundation/Experiment/ExperimentClient.h"
#include "Foundation/Initializer/EngineContext.h"
#include "PanelActions.h"
#include "UI/UIFactory.h"
#include "Vantor/Annotation/DebugInjectorAttribute.h"
#include "Vantor/Box/DebugBox.h"

namespace Foundation::Experiment {

VANTOR_DEBUG_INJECTOR(ExperimentUIPanel);

using namespace Engine::UIElements;
using Vantor::Box::DebugBox;
using Vantor::Box::MessageSlice;
using Vantor::Box::MessageType;

namespace {

// An entry's index must equal the enum's number, because the confirm button casts the field's
// value straight back to ExperimentGroup. That is why the list starts at 0 and includes a name for
// Invalidate.
std::vector<std::string> GroupNames() {
    std::vector<std::string> names;
    for (int i = 0; i <= static_cast<int>(ExperimentGroup::H); ++i) names.push_back(ToString(static_cast<ExperimentGroup>(i)));
    return names;
}

// The row is attached to the card before it is returned, so a caller may use the pointer as a
// temporary, as in *Row(*card), and let it go.
std::shared_ptr<VisualElement> Row(VisualElement& card) {
    auto row = std::make_shared<VisualElement>();
    row->style().flexDirection = FlexDirection::Row;
    row->style().alignItems = Align::Center;
    row->style().marginTop = 8;
    card.Add(row);
    return row;
}

// A caption and, after it, the label that BindItem fills.
void Captioned(VisualElement& row, const char* caption, const char* name) {
    auto text = UI::UIFactory::CreateLabel();
    text->SetText(caption);
    row.Add(text);
    auto value = UI::UIFactory::CreateLabel();
    value->SetName(name);
    value->style().marginLeft = 16;
    row.Add(value);
}

// The returned reference relies on the row keeping the button. An empty name leaves it unnamed,
// which suits buttons that BindItem never looks up.
Button& AddButton(VisualElement& row, const char* text, const char* name = "") {
    auto button = UI::UIFactory::CreateButton();
    button->SetText(text);
    if (*name != '\0') button->SetName(name);
    button->style().marginLeft = 16;
    row.Add(button);
    return *button;
}

// The experiment a card shows, as BindItem left it.
std::shared_ptr<IExperiment> Bound(const std::weak_ptr<VisualElement>& card) {
    auto root = card.lock();
    if (!root) return nullptr;
    // The pointer form of any_cast gives null instead of throwing when userData is empty or holds
    // another type, so a card not yet bound yields no experiment. Callers get a shared_ptr copy,
    // which keeps the experiment alive even if a reload rebinds the card during the action.
    const auto* experiment = std::any_cast<std::shared_ptr<IExperiment>>(&root->userData);
    return experiment ? *experiment : nullptr;
}

// A null element, from a failed lookup, is skipped. DisplayStyle::None also takes the element out
// of the layout, so its neighbours close the gap.
void SetShown(VisualElement* element, bool shown) {
    if (element != nullptr) element->style().display = shown ? DisplayStyle::Flex : DisplayStyle::None;
}

}  // namespace

void ExperimentUIPanel::OnInitialized() {
    // At most one wait runs per page, and none once the package is up.
    if (PanelActions::PackageInitialized() || IsWaiting()) return;
    // The coroutine runs on the engine context and gets only a weak pointer, so waiting does not
    // keep the page alive.
    waiting_ = Foundation::Initializer::EngineContext::Instance().StartCoroutine(WaitForPackage(weak_from_this()));
}

Engine::Routine ExperimentUIPanel::WaitForPackage(std::weak_ptr<ExperimentUIPanel> weak) {
    // A failed start-up ends the wait too: the page keeps saying the package is not up.
    while (!PanelActions::PackageSettled()) co_yield Engine::NextFrame{};
    // Locked only after the last suspension; a strong pointer held across frames would extend the
    // page's life for the whole wait.
    auto self = weak.lock();
    if (!self) co_return;
    // Reset before the exits below, so that IsWaiting and OnDestroy no longer see a handle to a
    // routine that is about to end.
    self->waiting_ = {};
    auto parent = self->Parent.lock();
    if (!PanelActions::PackageInitialized() || !self->IsEnable || !parent) co_return;
    // Removes the placeholder that OnCreateView added; otherwise it would stay beside the list.
    parent->Clear();
    self->Show(*parent);
}

void ExperimentUIPanel::OnCreateView(VisualElement& parent) {
    Parent = parent.weak_from_this();
    // The list is built once and reused whenever the view is created again.
    if (!content_) Build();
    Show(parent);
}

void ExperimentUIPanel::Show(VisualElement& parent) {
    // Order matters: the client throws without a registered package, so the status is tested
    // first. The client is asked rather than experiments_, which is filled only by the reload
    // below.
    if (PanelActions::PackageInitialized() && !ExperimentClient::GetAllOpenedExperiments().empty()) {
        parent.Add(content_);
        ReloadExperiments();
        return;
    }
    auto label = UI::UIFactory::CreateSubLabel();
    // Two cases end here: a package that is up but has no opened experiment, and one that has not
    // started or has failed.
    label->SetText(PanelActions::PackageInitialized() ? "当前分组实验为空..." : "分组实验还未初始化成功...");
    label->style().flexGrow = 1;
    label->style().unityTextAlign = TextAnchor::MiddleCenter;
    parent.Add(label);
}

void ExperimentUIPanel::OnDestroy() {
    if (IsWaiting()) Foundation::Initializer::EngineContext::Instance().StopCoroutine(waiting_);
    waiting_ = {};
    experiments_.clear();
}

void ExperimentUIPanel::ReloadExperiments() {
    experiments_ = PanelActions::PackageInitialized() ? ExperimentClient::GetAllOpenedExperiments()
                                                      : std::vector<std::shared_ptr<IExperiment>>{};
    // Comes after the assignment, since the list takes its count and its bindings from
    // experiments_. list_ is null until Build has run.
    if (list_ != nullptr) list_->RefreshItems();
}

void ExperimentUIPanel::Build() {
    content_ = std::make_shared<VisualElement>();
    content_->style().flexDirection = FlexDirection::Column;
    content_->style().flexGrow = 1;
    auto list = std::make_shared<ListView>();
    list->style().flexGrow = 1;
    list->selectionType = SelectionType::None;
    // Rows share one fixed height; the card's cap of 236 in MakeItem leaves 24 of these 260 pixels
    // as spacing.
    list->SetFixedItemHeight(260);
    // The page owns content_, which holds the list and its callbacks, so a strong capture would be
    // a cycle. Each callback has a fallback for a page that is gone: a blank element, no binding,
    // or a count of 0.
    std::weak_ptr<ExperimentUIPanel> weak = weak_from_this();
    list->makeItem = [weak] {
        auto self = weak.lock();
        return self ? self->MakeItem() : std::make_shared<VisualElement>();
    };
    list->bindItem = [weak](VisualElement& item, int index) {
        if (auto self = weak.lock()) self->BindItem(item, index);
    };
    list->SetItemsSource([weak] {
        auto self = weak.lock();
        return self ? self->experiments_.size() : std::size_t{0};
    });
    // A non-owning shortcut, valid as long as content_ holds the list.
    list_ = list.get();
    content_->Add(list);
}

std::shared_ptr<VisualElement> ExperimentUIPanel::MakeItem() {
    auto root = std::make_shared<VisualElement>();
    root->style().backgroundColor = Engine::Color{0, 0, 0, 0};
    auto card = std::make_shared<VisualElement>();
    card->AddToClassList("BorderBox");
    card->style().paddingLeft = 16;
    card->style().marginRight = 24;
    card->style().paddingBottom = 16;
    card->style().maxHeight = Length::Pixels(236);
    root->Add(card);

    // The names given here are the contract with BindItem, which finds elements by them; a name
    // changed on one side only leaves its label blank without an error.
    Captioned(*Row(*card), "实验名:", "exp_name");
    Captioned(*Row(*card), "实验ID:", "exp_id");
    auto groupRow = Row(*card);
    Captioned(*groupRow, "当前分组:", "exp_group");
    Button& details = AddButton(*groupRow, "配置详情", "extra_btn");
    Button& clearForce = AddButton(*groupRow, "取消强制分组", "switchBtn");
    Captioned(*Row(*card), "分组源:", "group_source");
    auto forceRow = Row(*card);
    auto caption = UI::UIFactory::CreateLabel();
    caption->SetText("强制切换分组为:");
    forceRow->Add(caption);
    auto choice = UI::UIFactory::CreateEnumField();
    // Starts at A, so confirming without touching the field requests a real group rather than
    // Invalidate.
    choice->Init(GroupNames(), static_cast<int>(ExperimentGroup::A));
    choice->style().marginLeft = 16;
    choice->style().minWidth = Length::Pixels(140);
    forceRow->Add(choice);
    Button& confirm = AddButton(*forceRow, "确定");
    Button& remove = AddButton(*forceRow, "删除实验");

    auto source = UI::UIFactory::CreateSubLabel();
    source->SetName("source");
    source->style().position = Position::Absolute;
    source->style().right = Length::Pixels(0);
    source->style().top = Length::Pixels(8);
    source->style().backgroundColor = Engine::Color{0, 0.6f, 0, 1};
    source->style().color = Engine::Color{1, 1, 1, 1};
    source->style().opacity = 0.6f;
    source->style().SetBorderRadius(12);
    source->style().paddingLeft = 8;
    source->style().paddingRight = 8;
    source->style().marginRight = 8;
    root->Add(source);

    // The actions read the card's experiment when pressed; the card outlives its buttons' callbacks.
    const std::weak_ptr<VisualElement> item = root;
    const std::weak_ptr<ExperimentUIPanel> weak = weak_from_this();
    const auto reload = [weak] {
        if (auto self = weak.lock()) self->ReloadExperiments();
    };
    details.clicked().AddListener([item] {
        if (auto experiment = Bound(item)) PanelActions::ShowEntries(*experiment);
    });
    clearForce.clicked().AddListener([item, reload] {
        auto experiment = Bound(item);
        if (!experiment) return;
        PanelActions::ClearForceGroup(experiment);
        reload();
    });
    // A raw pointer is enough, since the field sits in the same row as the button whose callback
    // reads it.
    EnumField* field = choice.get();
    confirm.clicked().AddListener([item, reload, field] {
        auto experiment = Bound(item);
        if (!experiment) return;
        const auto group = static_cast<ExperimentGroup>(field->value());
        // Invalidate can be picked because the names start at 0, so it is turned away here before
        // reaching the package.
        if (group == ExperimentGroup::Invalidate) {
            DebugBox::Alert("错误!不可设置分组为不可用！可选择删除实验", MessageType::Warning);
            return;
        }
        // ForceGroup has already shown the reason for a refusal, so this only leaves the card as
        // it was.
        if (!PanelActions::ForceGroup(experiment->Name(), group)) return;
        DebugBox::Message(std::make_shared<MessageSlice>(MessageType::Info, std::string("切换分组成功！"), std::nullopt,
                                                         std::function<void(MessageSlice&)>([](MessageSlice& s) { s.Close(); })));
        reload();
    });
    remove.clicked().AddListener([item, reload] {
        auto experiment = Bound(item);
        if (!experiment) return;
        PanelActions::Close(experiment->Name());
        reload();
    });
    return root;
}

// Cards are reused for different experiments, so each label and both buttons' visibility must be
// set on every call; anything set only conditionally would show the previous experiment's state.
void ExperimentUIPanel::BindItem(VisualElement& item, int index) {
    // Leaves the card untouched for an index outside experiments_.
    if (index < 0 || static_cast<std::size_t>(index) >= experiments_.size()) return;
    const std::shared_ptr<IExperiment>& experiment = experiments_[static_cast<std::size_t>(index)];
    // Stored as exactly shared_ptr<IExperiment>, the type Bound asks for; with a derived pointer
    // type the any_cast would fail and the card's buttons would do nothing.
    item.userData = experiment;
    const bool remote = experiment->ExperimentMode() == ExperimentMode::Remote;
    const auto text = [&](const char* name, std::string value) {
        if (auto* label = item.Q<Label>(name)) label->SetText(std::move(value));
    };
    text("source", remote ? "远端" : "本地");
    text("exp_name", experiment->Name());
    text("exp_id", std::to_string(experiment->Id()));
    // Group B of 3 reads B【总分组数:3】.
    text("exp_group", ToString(experiment->Group()) + "【总分组数:" + std::to_string(experiment->GroupCount()) + "】");
    text("group_source", ToString(experiment->GroupSource()));
    SetShown(item.Q<Button>("extra_btn"), remote);
    SetShown(item.Q<Button>("switchBtn"), experiment->GroupSource() == GroupSource::ForceGroup);
}

}  // namespace Foundation::Experiment
