/*
 * Drives a WebViewObject frame by frame and compares the callbacks it makes with an expected list.
 * SetUp routes the callbacks into one vector of "kind:text" strings, so a single comparison covers
 * content and order across the different kinds. Requests made in a test are answered during Step,
 * not inside the call.
 */
#include "Platform/WebView/WebViewObject.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "PlatformTest.h"

using Platform::WebView::WebViewObject;
using Platform::WebView::WebViewOptions;

namespace {

class WebViewObjectTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        view = Engine::GameObject::Create("WebViewObject")->AddComponent<WebViewObject>();
        WebViewOptions options;
        // Returns a callback that tags its text. It keeps the bare `what` pointer, which is valid
        // later because the arguments are string literals.
        auto note = [this](const char* what) {
            return
                [this, what](const std::string& text) { events.push_back(std::string(what) + ":" + text); };
        };
        options.onMessage = note("message");
        options.onError = note("error");
        options.onStarted = note("started");
        options.onLoaded = note("loaded");
        options.onHooked = note("hooked");
        view->Init(options);
    }

    WebViewObject* view = nullptr;
    std::vector<std::string> events;
};

TEST_F(WebViewObjectTest, APageLoadsOverTheNextFrameAndAMissingFileReportsAnError) {
    const auto page = folder_.path() / "page one.html";
    std::ofstream(page) << "<html></html>";
    // The file name holds a space and the URL holds %20, so the page loads only if the path is
    // decoded; the events still carry the URL as given.
    const std::string present = "file://" + (folder_.path() / "page%20one.html").string();
    const std::string absent = "file://" + (folder_.path() / "gone.html").string();

    view->LoadURL(present);
    view->LoadURL(absent);
    EXPECT_TRUE(events.empty()) << "nothing happens during the call";
    Step();
    EXPECT_EQ(events,
              (std::vector<std::string>{"started:" + present, "loaded:" + present, "started:" + absent,
                                        "error:net::ERR_FILE_NOT_FOUND " + absent}));
    EXPECT_EQ(view->LoadedURLs(), (std::vector<std::string>{present, absent}));
}

TEST_F(WebViewObjectTest, ScriptsThatPostToTheAppAnswerAFrameLater) {
    view->EvaluateJS("window.Unity.call('ua=' + navigator.userAgent)");
    view->EvaluateJS("window.Unity.call('plain')");
    // Posts nothing to the app, so it yields no event, yet the journal counts it as the third
    // call.
    view->EvaluateJS("document.title = 'x'");
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"message:ua=" + std::string(WebViewObject::DefaultUserAgent),
                                                "message:plain"}));
    EXPECT_EQ(WebViewObject::Journal().Count("EvaluateJS"), 3u);
}

}  // namespace
