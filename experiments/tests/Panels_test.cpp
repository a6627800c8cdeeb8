/*
 * Drives the two debug pages over a started experiment module: the retained ExperimentUIPanel,
 * built from elements, and the immediate-mode ExperimentPanel, drawn anew each frame. Button
 * presses go through the pages to ExperimentClient, and the tests then look at dialogs, analytics
 * events and stored records. The retained page needs OnInitialized, OnCreateView and OnEnable
 * around the module's start-up, while the immediate one reads its list in OnEnable. Cards and
 * drawn frames are snapshots, so they are bound or drawn again after a change. The scripted draws
 * and the remote value in SetUp fix the starting groups that the expectations build on.
 */
#include <gmock/gmock.h>

#include "Engine/IMGUI/GUILayout.h"
#include "Engine/IMGUI/GUISystem.h"
#include "Engine/Random.h"
#include "Engine/UIElements/Button.h"
#include "Engine/UIElements/EnumField.h"
#include "Engine/UIElements/Label.h"
#include "Foundation/Experiment/ExperimentClient.h"
#include "Foundation/Experiment/ExperimentPanel.h"
#include "Foundation/Experiment/ExperimentUIPanel.h"
#include "Foundation/Experiment/RemoteExperiment.h"
#include "Renderer/Picture.h"
#include "StartUpFixture.h"
#include "Vantor/Annotation/DebugInjectorAttribute.h"
#include "Vantor/Box/MessageController.h"

namespace ExperimentTests {

namespace {

using G = ExperimentGroup;
using namespace Engine::UIElements;
using Vantor::Box::MessageController;

// Two local experiments drawn into A and a remote one matching B.
class PanelTest : public StartUpTest {
protected:
    // Settings, remote value and draws must be in place before a test starts the module. A draw of
    // 0 falls into the first group, so x and y both get A, and "k" = "2" matches the remote
    // variant B.
    void SetUp() override {
        StartUpTest::SetUp();
        settings->LocalExperiments = std::vector<LocalExpConfig>{{3, "x", {1, 1}}, {4, "y", {1, 1, 1}}};
        settings->RemoteExperiments = std::vector<RemoteExpConfig>{{20, "remote", {{G::A, {{"k", "1"}}}, {G::B, {{"k", "2"}}}}}};
        remote->Set("k", "2");
        Engine::Random::Script({0, 0});
    }

    static std::vector<MessageController*> Dialogs() { return Engine::Object::FindObjectsOfType<MessageController>(true); }
    // The newest dialog's title and text ("" when none is shown).
    static std::string Shown() {
        auto dialogs = Dialogs();
        if (dialogs.empty()) return "";
        auto* dialog = dialogs.back();
        return dialog->TitleElement()->text() + "|" + dialog->SubContainer()->Q<Label>()->text();
    }
    static void PressDialogButton(const std::string& text) {
        auto dialogs = Dialogs();
        ASSERT_FALSE(dialogs.empty());
        for (Button* button : dialogs.back()->SubContainer()->Query<Button>()) {
            // Returns as soon as the handler has run, since a handler may close the dialog whose
            // buttons are being walked.
            if (button->text() == text) return button->clicked().Invoke();
        }
        FAIL() << "no button " << text;
    }
    // Pumps after destroying, so that a later Shown() finds the newest open dialog and not one
    // that is on its way out.
    void CloseDialogs() {
        for (auto* dialog : Dialogs()) Engine::Object::Destroy(dialog->gameObject());
        Pump();
    }
};

// "(none)" keeps a missing label apart from one with empty text. The tests pass an empty name to
// read the page's notice.
std::string TextOf(VisualElement& item, const char* name) {
    auto* label = item.Q<Label>(name);
    return label ? label->text() : "(none)";
}
// A hidden button still exists in the card and differs only in its display style, so the named
// button has to be there.
bool IsShown(VisualElement& item, const char* name) {
    return item.Q<Button>(name)->inlineStyle().display != DisplayStyle::None;
}
// Invokes the handler directly, so a button hidden by its style can be pressed as well. The
// clear-force step on the remote card makes use of this.
void Press(VisualElement& item, const char* text) {
    for (Button* button : item.Query<Button>()) {
        if (button->text() == text) return button->clicked().Invoke();
    }
    FAIL() << "no button " << text;
}

}  // namespace

TEST_F(PanelTest, BothPagesAreMarkedPanels) {
    bool ui = false;
    bool legacy = false;
    for (const auto& entry : Vantor::Annotation::DebugInjectorAttribute::Registered()) {
        // Each page must register for exactly one of the two kinds; having both factories or none
        // fails. The flags also stay false when the type is not registered at all.
        if (entry.typeName == "ExperimentUIPanel") ui = entry.makeUI && !entry.makeLegacy;
        if (entry.typeName == "ExperimentPanel") legacy = entry.makeLegacy && !entry.makeUI;
    }
    EXPECT_TRUE(ui);
    EXPECT_TRUE(legacy);
    const ExperimentUIPanel page;
    EXPECT_EQ(page.Title(), "分组实验");
    EXPECT_EQ(page.Priority(), 70);
    EXPECT_EQ(page.Height(), 800);
    const ExperimentPanel old;
    EXPECT_EQ(old.Height(), 600);
    EXPECT_TRUE(old.InterceptTouchEvent());
}

TEST_F(PanelTest, TheRetainedPageShowsTheListOnceThePackageIsInitialized) {
    BeginModule();
    auto page = std::make_shared<ExperimentUIPanel>();
    auto parent = std::make_shared<VisualElement>();
    page->OnInitialized();
    // The view is created while the module is still starting, so the page puts up its notice and
    // begins to wait.
    page->OnCreateView(*parent);
    page->OnEnable();
    EXPECT_EQ(TextOf(*parent, ""), "分组实验还未初始化成功...");
    EXPECT_TRUE(page->IsWaiting());

    ASSERT_EQ(FinishModule(), Status::Initialized);
    Pump();
    EXPECT_FALSE(page->IsWaiting()) << "the routine ends and forgets itself";
    // A single child means the notice was taken out, not just joined by the list.
    ASSERT_EQ(parent->childCount(), 1u);
    EXPECT_EQ(parent->Q<ListView>(), page->ExperimentListView());
    EXPECT_EQ(page->Experiments().size(), 3u);

    // Shown again later: the list at once.
    auto other = std::make_shared<VisualElement>();
    // The page keeps one list view and places it in whichever parent is created next.
    page->OnCreateView(*other);
    EXPECT_EQ(other->Q<ListView>(), page->ExperimentListView());
    page->OnDestroy();
}

TEST_F(PanelTest, TheRetainedPageKeepsItsNoticeWhenHiddenOrWhenTheStartUpFails) {
    BeginModule();
    auto hidden = std::make_shared<ExperimentUIPanel>();
    auto parent = std::make_shared<VisualElement>();
    hidden->OnInitialized();
    // Without OnEnable the wait still ends once the module is ready, but the notice is not swapped
    // for the list.
    hidden->OnCreateView(*parent);  // never enabled
    ASSERT_EQ(FinishModule(), Status::Initialized);
    Pump();
    EXPECT_FALSE(hidden->IsWaiting());
    EXPECT_EQ(TextOf(*parent, ""), "分组实验还未初始化成功...");
    EXPECT_EQ(parent->Q<ListView>(), nullptr);

    // Nothing open: the initialised page says the list is empty.
    ExperimentClient::CloseExperiment("x");
    ExperimentClient::CloseExperiment("y");
    ExperimentClient::CloseExperiment("remote");
    auto empty = std::make_shared<VisualElement>();
    // Creating a view reads the current state even on a page that was never enabled: the module is
    // initialised and all three experiments are closed, hence the other notice.
    hidden->OnCreateView(*empty);
    EXPECT_EQ(TextOf(*empty, ""), "当前分组实验为空...");
    hidden->OnDestroy();

    // A failed start-up ends the wait on the notice.
    Pump(3);
    // The old module has to go before Restart() sets up the next run, which then needs its
    // provider and settings again.
    module.reset();
    Restart();
    settings->InitProvider = std::make_shared<FixedProvider>(configuration);
    // Two local experiments share id 3, which makes the start-up fail.
    settings->LocalExperiments = std::vector<LocalExpConfig>{{3, "x", {1}}, {3, "again", {1}}};
    BeginModule();
    auto page = std::make_shared<ExperimentUIPanel>();
    auto failed = std::make_shared<VisualElement>();
    page->OnInitialized();
    // Enabled before the view is created, the reverse of the first test, so the page has to cope
    // with either order.
    page->OnEnable();
    page->OnCreateView(*failed);
    ASSERT_EQ(FinishModule(), Status::InitializeFailed);
    Pump();
    EXPECT_FALSE(page->IsWaiting());
    EXPECT_EQ(TextOf(*failed, ""), "分组实验还未初始化成功...");
    page->OnDestroy();
}

TEST_F(PanelTest, CardsShowTheExperiments) {
    ASSERT_EQ(StartModule(), Status::Initialized);
    // Gives y the forced group C, so one of the three cards has a source other than OriginGroup.
    ExperimentClient::SwitchExperimentIntoGroupForce("y", G::C, std::nullopt, false);
    auto page = std::make_shared<ExperimentUIPanel>();
    auto parent = std::make_shared<VisualElement>();
    page->OnInitialized();
    page->OnEnable();
    page->OnCreateView(*parent);
    // Rows are in the page's order, local experiments before remote ones. The details button
    // belongs to remote experiments only, the clear button only to a group whose source is
    // ForceGroup.
    const struct {
        const char* source;
        const char* name;
        const char* id;
        const char* group;
        const char* groupSource;
        bool details;
        bool clearForce;
    } cases[] = {
        {"本地", "x", "3", "A【总分组数:2】", "OriginGroup", false, false},
        {"本地", "y", "4", "C【总分组数:3】", "ForceGroup", false, true},
        {"远端", "remote", "20", "B【总分组数:2】", "OriginGroup", true, false},
    };
    for (int i = 0; i < 3; ++i) {
        const auto& c = cases[i];
        // Items are made empty and filled by index in a second step, so everything a card shows
        // has to be set in BindItem.
        auto item = page->MakeItem();
        page->BindItem(*item, i);
        EXPECT_EQ(TextOf(*item, "source"), c.source) << c.name;
        EXPECT_EQ(TextOf(*item, "exp_name"), c.name);
        EXPECT_EQ(TextOf(*item, "exp_id"), c.id);
        EXPECT_EQ(TextOf(*item, "exp_group"), c.group);
        EXPECT_EQ(TextOf(*item, "group_source"), c.groupSource);
        EXPECT_EQ(IsShown(*item, "extra_btn"), c.details) << c.name;
        EXPECT_EQ(IsShown(*item, "switchBtn"), c.clearForce) << c.name;
        // The group picker starts at A whatever the current group is; y is in C and still shows A
        // here.
        EXPECT_EQ(item->Q<EnumField>()->valueName(), "A");
    }
    page->OnDestroy();
}

TEST_F(PanelTest, CardActionsForceClearShowAndDelete) {
    ASSERT_EQ(StartModule(), Status::Initialized);
    // Drops the events of the start-up, so the comparisons below can demand the exact list.
    analysis->events.clear();
    auto page = std::make_shared<ExperimentUIPanel>();
    auto parent = std::make_shared<VisualElement>();
    page->OnInitialized();
    page->OnEnable();
    page->OnCreateView(*parent);
    // Binds a fresh card for each look. An older one keeps the texts it was bound with, although
    // its buttons go on working.
    const auto card = [&](int index) {
        auto item = page->MakeItem();
        page->BindItem(*item, index);
        return item;
    };

    // Group 0 is refused.
    auto x = card(0);
    x->Q<EnumField>()->SetValueWithoutNotify(0);
    Press(*x, "确定");
    EXPECT_EQ(Shown(), "警告！！！|错误!不可设置分组为不可用！可选择删除实验");
    EXPECT_TRUE(analysis->events.empty());
    CloseDialogs();

    // A group beyond the count: the refusal's message.
    x->Q<EnumField>()->SetValueWithoutNotify(3);
    Press(*x, "确定");
    EXPECT_THAT(Shown(), ::testing::StartsWith("警告！！！|错误!"));
    CloseDialogs();

    // Forced and written back.
    auto y = card(1);
    y->Q<EnumField>()->SetValueWithoutNotify(3);
    Press(*y, "确定");
    EXPECT_EQ(Shown(), "提示|切换分组成功！");
    PressDialogButton("确定");
    Pump();
    EXPECT_TRUE(Dialogs().empty()) << "the message's button closes it";
    // The event carries the forced group in lower case after the id: y has id 4 and C gives "4c".
    EXPECT_EQ(analysis->events, (std::vector<Sent>{Join("4c", "ForceGroup", "ForceGroupPanel")}));
    // The record is read after further pumps, as the write need not be done right after the press.
    Pump(3);
    // Forcing fills "forceGroup" and leaves the drawn "group" at 1, which is what makes clearing
    // possible later.
    EXPECT_EQ(FileText("pkg_exp_y"), R"({"id":4,"experimentName":"y","forceGroup":3,"group":1,"weights":[1,1,1]})");
    y = card(1);
    EXPECT_EQ(TextOf(*y, "exp_group"), "C【总分组数:3】");
    EXPECT_TRUE(IsShown(*y, "switchBtn"));

    // A distributed group wins: the stored force group changes, the shown group does not.
    ExperimentClient::GetLocalExperiment("y")->DistributeGroupTo(G::B);
    y->Q<EnumField>()->SetValueWithoutNotify(1);
    Press(*y, "确定");
    CloseDialogs();
    Pump(3);
    EXPECT_THAT(FileText("pkg_exp_y"), ::testing::HasSubstr(R"("forceGroup":1)"));
    y = card(1);
    EXPECT_EQ(TextOf(*y, "exp_group"), "B【总分组数:3】");
    EXPECT_EQ(TextOf(*y, "group_source"), "DistributeGroup");

    // Clearing a local force group reports it.
    analysis->events.clear();
    Press(*y, "取消强制分组");
    EXPECT_EQ(Shown(), "提示|操作成功！");
    // This event names the experiment by its id, whereas closing one further down sends its name.
    EXPECT_EQ(analysis->events, (std::vector<Sent>{{"clearForceGroup", {"exp=4"}}}));
    CloseDialogs();
    Pump(3);
    EXPECT_THAT(FileText("pkg_exp_y"), ::testing::HasSubstr(R"("forceGroup":0)"));

    // A remote one: its details, and its force group written back as 0.
    auto r = card(2);
    Press(*r, "配置详情");
    const auto remoteExperiment = std::dynamic_pointer_cast<RemoteExperiment>(page->Experiments()[2]);
    EXPECT_EQ(Shown(), "提示|配置详情为:" + remoteExperiment->GetEntriesDesc());
    EXPECT_FALSE(remoteExperiment->GetEntriesDesc().empty());
    CloseDialogs();
    // The card r was bound before this switch, so its clear button is still hidden; pressing it
    // works all the same.
    ExperimentClient::SwitchExperimentIntoGroupForce("remote", G::A, std::nullopt, true);
    Press(*r, "取消强制分组");
    CloseDialogs();
    Pump(3);
    // The remote record keeps the matched group 2 and has no weights.
    EXPECT_EQ(FileText("rem_exp_remote"), R"({"id":20,"experimentName":"remote","forceGroup":0,"group":2})");

    // Deleted: gone from the list and its record removed.
    analysis->events.clear();
    // Card x was bound at the start and still refers to its experiment. After the deletion y moves
    // up to index 0.
    Press(*x, "删除实验");
    EXPECT_EQ(page->Experiments().size(), 2u);
    EXPECT_EQ(page->Experiments()[0]->Name(), "y");
    EXPECT_EQ(analysis->events, (std::vector<Sent>{{"closeExp", {"exp=x"}}}));
    // Empty text is how a removed record reads.
    EXPECT_EQ(FileText("pkg_exp_x"), "");

    // A card left over from before the deletion: the facade's refusal.
    Press(*x, "确定");
    EXPECT_EQ(Shown(), "警告！！！|错误!You should open the experiment [x] first!");
    CloseDialogs();
    page->OnDestroy();
}

TEST_F(PanelTest, TheDeletedExperimentIsDrawnAgainAtTheNextLaunch) {
    ASSERT_EQ(StartModule(), Status::Initialized);
    ExperimentClient::CloseExperiment("x");
    Pump(3);
    module.reset();
    Restart();
    settings->InitProvider = std::make_shared<FixedProvider>(configuration);
    settings->LocalExperiments = std::vector<LocalExpConfig>{{3, "x", {1, 1}}, {4, "y", {1, 1, 1}}};
    // One value is enough, because y is loaded from its record and does not draw. With weights {1,
    // 1} the value 10737418 is the first of the second half, so x moves from A to B.
    Engine::Random::Script({10737418});
    ASSERT_EQ(StartModule(), Status::Initialized);
    EXPECT_EQ(analysis->events.front(), (Sent{"exp_new_group", {"exp=3B"}})) << "only x is drawn anew";
    EXPECT_EQ(ExperimentClient::GetLocalExperiment("x")->Group(), G::B);
}

class LegacyPanelTest : public PanelTest {
protected:
    // Draws one frame in an area as high as the page. A layout error fails the test here, before
    // anyone looks at the display list.
    void Draw() {
        gui_.Frame([this] {
            Engine::IMGUI::GUILayout::BeginArea({0, 0, 480, 600});
            page_->OnDraw();
            Engine::IMGUI::GUILayout::EndArea();
        });
        ASSERT_TRUE(gui_.errors().empty()) << gui_.errors().front();
    }
    // Compares whole texts, so a label with a changed suffix does not count as drawn.
    bool Drawn(const std::string& text) const {
        for (const auto& command : gui_.displayList().commands) {
            if (command.text == text) return true;
        }
        return false;
    }
    // Taps the n-th control drawn with this text; the next frame handles the tap.
    void Tap(const std::string& text, std::size_t nth = 0) {
        Draw();
        std::vector<const Engine::IMGUI::DrawCommand*> found;
        for (const auto& command : gui_.displayList().commands) {
            if (command.text == text) found.push_back(&command);
        }
        ASSERT_GT(found.size(), nth) << text;
        // The rectangle is copied out before the next frame, since the pointers in found refer to
        // the display list that Draw() replaces.
        const Engine::Rect r = found[nth]->rect;
        gui_.Tap({r.x + r.width / 2, r.y + r.height / 2});
        Draw();
    }
    Engine::IMGUI::GUISystem gui_;
    std::shared_ptr<ExperimentPanel> page_ = std::make_shared<ExperimentPanel>();
};

TEST_F(LegacyPanelTest, ListsGroupsAndSources) {
    page_->OnInitialized();
    Draw();
    EXPECT_TRUE(Drawn("分组实验还未初始化成功..."));
    ASSERT_EQ(StartModule(), Status::Initialized);
    // The module is ready now, but the page still has the list from before, so it reports an empty
    // one until OnEnable.
    Draw();
    EXPECT_TRUE(Drawn("分组实验为空...")) << "the list is read again on OnEnable";
    page_->OnEnable();
    Draw();
    for (const char* text : {"实验名:x", "实验Id:3", "当前分组:A【分组数：2】【来源:OriginGroup】", "本地", "远程", "实验名:remote",
                             "当前分组:B【分组数：2】【来源:OriginGroup】", "配置详情", "清除实验存档", "强制切换分组为:"}) {
        EXPECT_TRUE(Drawn(text)) << text;
    }
    EXPECT_FALSE(Drawn("取消强制分组"));

    remote->Set("k", "3");
    module.reset();
    // Built straight from its config, the experiment has matched no variant, and the line shows
    // "-" in place of a group letter.
    auto unmatched = RemoteExperiment(RemoteExpConfig{20, "remote", {{G::A, {{"k", "1"}}}, {G::B, {{"k", "2"}}}}});
    EXPECT_EQ(ExperimentPanel::GroupLine(unmatched), "当前分组:-【分组数：2】【来源:OriginGroup】");
}

TEST_F(LegacyPanelTest, TogglesForceAndTheDistributedGroupIsNamed) {
    ASSERT_EQ(StartModule(), Status::Initialized);
    analysis->events.clear();
    page_->OnEnable();
    Draw();
    // Experiments are drawn in list order, so the first "B" belongs to x.
    Tap("B");  // x's second group
    Draw();
    EXPECT_EQ(ExperimentClient::GetLocalExperiment("x")->Group(), G::B);
    EXPECT_EQ(analysis->events, (std::vector<Sent>{Join("3b", "ForceGroup", "ForceGroupPanel")}));
    EXPECT_TRUE(Drawn("当前分组:B【分组数：2】【来源:ForceGroup】"));
    EXPECT_TRUE(Drawn("取消强制分组"));
    // Unlike the retained page, a successful switch shows no message here.
    EXPECT_TRUE(Dialogs().empty());

    Tap("取消强制分组");
    Draw();
    EXPECT_EQ(Shown(), "提示|操作成功！");
    // Clearing returns x to its drawn group A.
    EXPECT_EQ(ExperimentClient::GetLocalExperiment("x")->Group(), G::A);
    CloseDialogs();

    // y is distributed into B; forcing C is kept but has no effect for now.
    ExperimentClient::GetLocalExperiment("y")->DistributeGroupTo(G::B);
    Draw();
    // x has only two groups, so the first "C" on the page is y's.
    Tap("C");
    Draw();
    EXPECT_EQ(Shown(), "提示|切换分组已成功，但当前分组来源为更高优先级的远程下发，目前将无法生效。");
    // The forced group is stored, while Group() keeps returning the distributed one; the message
    // tells the user about this difference.
    EXPECT_EQ(ExperimentClient::GetLocalExperiment("y")->ForceGroup(), G::C);
    EXPECT_EQ(ExperimentClient::GetLocalExperiment("y")->Group(), G::B);
    CloseDialogs();

    Tap("配置详情");
    EXPECT_THAT(Shown(), ::testing::StartsWith("提示|配置详情为:"));
    CloseDialogs();
}

TEST_F(LegacyPanelTest, ClearingTheRecordAsksFirst) {
    ASSERT_EQ(StartModule(), Status::Initialized);
    page_->OnEnable();
    Draw();
    Tap("清除实验存档");
    Draw();
    EXPECT_EQ(Shown(),
              "警告！！！|请注意:执行此操作将会清除该游戏实验分组存档数据.并且不会真正移除实验，实验将在下次游戏启动时重新创建分组信息(如需移除实验，请前往Vantor/实验/设置)。是否继续");
    // Cancelling must leave the experiments as they were, hence the count of three afterwards.
    PressDialogButton("取消");
    Pump();
    EXPECT_TRUE(Dialogs().empty()) << "取消 closes the message";
    EXPECT_EQ(page_->Models().size(), 3u);

    analysis->events.clear();
    // The first such button belongs to x. Tap() draws the frame that handles it, so the question
    // is already open for the next press.
    Tap("清除实验存档");
    PressDialogButton("继续");
    Pump();
    EXPECT_EQ(Shown(), "提示|清除实验存档成功!");
    EXPECT_EQ(Dialogs().size(), 1u) << "the question went, the alert stays";
    // The page's own list shrinks right away, without another OnEnable.
    EXPECT_EQ(page_->Models().size(), 2u);
    EXPECT_EQ(ExperimentClient::GetLocalExperiment("x"), nullptr);
    EXPECT_EQ(analysis->events, (std::vector<Sent>{{"closeExp", {"exp=x"}}}));
    Draw();
    EXPECT_FALSE(Drawn("实验名:x"));
}

// Needs no fixture, as only the glyph table is asked. The texts are listed by hand, so a new fixed
// text on either page has to be added here to be covered.
TEST(ExperimentPanelTexts, EveryFixedTextHasItsGlyphs) {
    for (const char* text :
         {"分组实验", "实验名:", "实验ID:", "当前分组:", "配置详情", "取消强制分组", "分组源:", "强制切换分组为:", "确定", "删除实验", "远端",
          "本地", "【总分组数:2】", "当前分组实验为空...", "分组实验还未初始化成功...", "配置详情为:", "操作成功！",
          "错误!不可设置分组为不可用！可选择删除实验", "切换分组成功！", "分组实验为空...", "实验Id:", "远程",
          "当前分组:-【分组数：2】【来源:ForceGroup】", "清除实验存档", "继续", "取消", "清除实验存档成功!",
          "切换分组已成功，但当前分组来源为更高优先级的远程下发，目前将无法生效。",
          "请注意:执行此操作将会清除该游戏实验分组存档数据.并且不会真正移除实验，实验将在下次游戏启动时重新创建分组信息(如需移除实验，请前往Vantor/实验/设置)。是否继续"}) {
        EXPECT_EQ(Renderer::UnknownGlyphs(text), 0) << text;
    }
}

}  // namespace ExperimentTests
