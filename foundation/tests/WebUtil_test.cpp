/*
 * Checks how WebUtil routes an address: to the system opener, straight into the in-app web view,
 * or into the view after a packaged page has been copied to the persistent data folder. The
 * fixture supplies an engine whose packaged files lie in a temporary folder or, after
 * UseStreaming, behind a jar address that must be fetched by web request. Tests open an address,
 * step frames where work is spread over them, and then look at the view, the copied files, the
 * sent requests and the console. The web view belongs to WebUtil and is shared between opens until
 * Close, so View() asks for the current one each time.
 */
#include "Sorvex/Core/Utils/WebUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Ref.h"
#include "Engine/WebRequest.h"
#include "EngineTest.h"
#include "Platform/WebView/WebViewObject.h"
#include "Support/File.h"

using Platform::WebView::WebViewMargins;
using Platform::WebView::WebViewObject;
using Sorvex::Core::Utils::OpenMode;
using Sorvex::Core::Utils::WebUtil;
namespace fs = std::filesystem;

namespace {

// Returns relative names of regular files only. They are sorted because directory iteration has no
// fixed order and the lists are compared for equality.
std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> out;
    // The iterator would throw on a missing folder; an empty list lets a test take its snapshot
    // before anything has been created.
    if (!fs::exists(root)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) out.push_back(fs::relative(entry.path(), root).string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

class WebUtilTest : public EngineTest {
protected:
    // Empty selects the "streaming" folder that Package() fills; any other value replaces that
    // path in Options().
    std::string streaming;
    Engine::EngineOptions Options() const override {
        Engine::EngineOptions options;
        options.streamingAssetsPath = streaming.empty() ? (folder_.path() / "streaming").string() : streaming;
        // Deliberately not a multiple of four: the default margins expected below end in 250,
        // which is 1001 / 4 with the remainder dropped.
        options.screenHeight = 1001;
        return options;
    }
    // The path has to be set between TearDown and SetUp, so that the fixture is set up again with
    // the new Options(). Anything a test did to the engine earlier belongs to the previous setup,
    // so call this first.
    void UseStreaming(std::string path) {
        TearDown();
        streaming = std::move(path);
        SetUp();
    }
    fs::path Persistent() const { return Engine::Application::persistentDataPath(); }
    void Package(const std::string& name, const std::string& content) {
        const fs::path file = folder_.path() / "streaming" / name;
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before OpenUrl looks for it.
        std::ofstream(file) << content;
    }
    std::string Read(const fs::path& file) { return Support::File::ReadAll(file); }
    WebViewObject* View() { return WebUtil::CurrentWebViewObject(); }
};

TEST_F(WebUtilTest, OuterAddressesGoToTheSystemOpener) {
    WebUtil::OpenUrl("https://example.invalid/terms", OpenMode::Outer);
    // A mode value of 7 must do nothing at all: the opener's list below holds only the first
    // address, and no view appears.
    WebUtil::OpenUrl("https://example.invalid/other", static_cast<OpenMode>(7));
    EXPECT_EQ(Engine::Application::OpenedURLs(), std::vector<std::string>{"https://example.invalid/terms"});
    EXPECT_FALSE(WebUtil::WebViewIsDisplaying());
}

TEST_F(WebUtilTest, AWebAddressLoadsWithEscapedBlanksAndCopiesNothing) {
    // A snapshot rather than an expected empty list, so files that are already in the folder do
    // not matter.
    const auto before = FilesUnder(Persistent());
    WebUtil::OpenUrl("https://example.invalid/privacy policy v2", OpenMode::Inner);

    ASSERT_TRUE(WebUtil::WebViewIsDisplaying());
    WebViewObject* view = View();
    EXPECT_EQ(view->gameObject()->name(), "WebViewObject");
    EXPECT_EQ(view->LoadedURLs(), std::vector<std::string>{"https://example.invalid/privacy%20policy%20v2"});
    EXPECT_FALSE(view->Options().transparent);
    EXPECT_TRUE(view->Options().zoom);
    EXPECT_EQ(view->UserAgent(), WebViewObject::DefaultUserAgent);
    EXPECT_EQ(view->Margins(), (WebViewMargins{0, 0, 0, 250, false}));
    EXPECT_TRUE(view->GetVisibility());
    EXPECT_EQ(FilesUnder(Persistent()), before);
    EXPECT_TRUE(Engine::WebRequest::SentRequests().empty());

    const std::string url = "https://example.invalid/privacy%20policy%20v2";
    // The callbacks arrive over frames: started and loaded after the first step, the script's
    // message only after the second.
    Step();
    EXPECT_TRUE(console().Contains(Engine::LogType::Log, "CallOnStarted[" + url + "]"));
    EXPECT_TRUE(console().Contains(Engine::LogType::Log, "CallOnLoaded[" + url + "]"));
    Step();
    EXPECT_TRUE(console().Contains(Engine::LogType::Log,
                                   "CallFromJS[ua=" + std::string(WebViewObject::DefaultUserAgent) + "]"));
    // The simulated events are logged during the call itself, so no step is needed before checking
    // them.
    view->SimulateHooked("app://close");
    view->SimulateError("net::ERR_FAILED");
    EXPECT_TRUE(console().Contains(Engine::LogType::Log, "CallOnHooked[app://close]"));
    EXPECT_TRUE(console().Contains(Engine::LogType::Log, "CallOnError[net::ERR_FAILED]"));
}

TEST_F(WebUtilTest, APackagedPageIsCopiedWithItsSiblingsAndLoadedFromTheCopy) {
    Package("docs/the help.jpg", "JPG");
    Package("docs/the help.js", "JS");
    Package("docs/the help.html", "HTML");
    WebUtil::OpenUrl("docs/the help.html", OpenMode::Inner);

    EXPECT_EQ(FilesUnder(Persistent() / "docs"),
              (std::vector<std::string>{"the help.html", "the help.jpg", "the help.js"}));
    EXPECT_EQ(Read(Persistent() / "docs" / "the help.jpg"), "JPG");
    EXPECT_EQ(Read(Persistent() / "docs" / "the help.js"), "JS");
    EXPECT_EQ(Read(Persistent() / "docs" / "the help.html"), "HTML");
    // The copy keeps its blanks on disk; only the address given to the view has them escaped. The
    // whole path is escaped, as the folders above the page may contain blanks too.
    const std::string copied = (Persistent() / "docs" / "the help.html").string();
    std::string escaped = copied;
    // Ends because "%20" contains no blank, so each pass leaves one fewer.
    for (std::size_t at; (at = escaped.find(' ')) != std::string::npos;) escaped.replace(at, 1, "%20");
    EXPECT_EQ(View()->LoadedURLs(), std::vector<std::string>{"file://" + escaped});

    Step();
    EXPECT_TRUE(console().Contains(Engine::LogType::Log, "CallOnLoaded[file://" + escaped + "]"))
        << "the stand-in found the copied file";
}

// The page has no help.jpg beside it. That costs exactly one warning, while the script and the
// page are still copied and the page is loaded once.
TEST_F(WebUtilTest, AMissingSiblingIsSkippedWithAWarning) {
    Package("help.js", "JS");
    Package("help.html", "HTML");
    WebUtil::OpenUrl("help.html", OpenMode::Inner);
    EXPECT_FALSE(fs::exists(Persistent() / "help.jpg"));
    EXPECT_TRUE(fs::exists(Persistent() / "help.js"));
    EXPECT_TRUE(fs::exists(Persistent() / "help.html"));
    EXPECT_EQ(console().Count(Engine::LogType::Warning), 1u);
    EXPECT_EQ(View()->LoadedURLs().size(), 1u);
}

TEST_F(WebUtilTest, PagesInsideTheAppPackageAreFetchedAcrossFrames) {
    UseStreaming("jar:file:///data/app/base.apk!/assets");
    std::map<std::string, std::string> served{
        {"jar:file:///data/app/base.apk!/assets/help.jpg", "JPG"},
        {"jar:file:///data/app/base.apk!/assets/help.js", "JS"},
        {"jar:file:///data/app/base.apk!/assets/help.html", "HTML"},
    };
    Engine::WebRequest::SetHandler([&](const Engine::WebRequestInfo& request) {
        // at() throws for an address that is not in the map, so a request for any other file
        // cannot pass as a normal answer. The map is captured by reference and must outlive the
        // steps below.
        return Engine::WebResponse::Ok(served.at(request.url));
    });

    WebUtil::OpenUrl("help.html", OpenMode::Inner);
    const auto sentUrls = [] {
        std::vector<std::string> urls;
        for (const auto& request : Engine::WebRequest::SentRequests()) urls.push_back(request.url);
        return urls;
    };
    const std::vector<std::string> order{"jar:file:///data/app/base.apk!/assets/help.jpg",
                                         "jar:file:///data/app/base.apk!/assets/help.js",
                                         "jar:file:///data/app/base.apk!/assets/help.html"};
    // OpenUrl has already sent the first request, so pass i expects i + 1 of them. Each step
    // completes one file and starts the next; the third completes the page, and only then may the
    // view load it.
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(sentUrls(), std::vector<std::string>(order.begin(), order.begin() + i + 1))
            << "one at a time";
        EXPECT_TRUE(View()->LoadedURLs().empty());
        Step();
    }
    EXPECT_EQ(Read(Persistent() / "help.jpg"), "JPG");
    EXPECT_EQ(Read(Persistent() / "help.html"), "HTML");
    EXPECT_EQ(View()->LoadedURLs(),
              std::vector<std::string>{"file://" + (Persistent() / "help.html").string()});
}

TEST_F(WebUtilTest, ALaterOpenWinsOverADisplayStillCopying) {
    UseStreaming("jar:file:///app.apk!/assets");
    Engine::WebRequest::SetHandler(
        [](const Engine::WebRequestInfo&) { return Engine::WebResponse::Ok("x"); });
    WebUtil::OpenUrl("help.html", OpenMode::Inner);
    WebUtil::OpenUrl("https://example.invalid/news", OpenMode::Inner);
    // Three steps were enough to fetch all the files in the test above, so five would expose a
    // copy that carried on. The single request is the one sent before the second open took over.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(View()->LoadedURLs(), std::vector<std::string>{"https://example.invalid/news"});
    EXPECT_EQ(Engine::WebRequest::SentRequests().size(), 1u);
}

TEST_F(WebUtilTest, PackagedNamesThatLeaveTheDataFolderAreRefused) {
    const fs::path outside = folder_.path();
    const auto filesBefore = FilesUnder(outside);
    // These cover climbing out directly, climbing out after entering a folder ("docs/../../" ends
    // one level above the start) and an absolute path.
    const char* addresses[] = {"../escape.html", "docs/../../escape.html", "/tmp/escape.html", ""};
    for (const char* address : addresses) {
        SCOPED_TRACE(address);
        // Cleared on each pass so that the count of one error applies to this address alone.
        console().Clear();
        WebUtil::OpenUrl(address, OpenMode::Inner);
        EXPECT_FALSE(WebUtil::WebViewIsDisplaying());
        EXPECT_EQ(console().Count(Engine::LogType::Error), 1u);
        EXPECT_TRUE(console().ContainsText(Engine::LogType::Error, "refused"));
    }
    EXPECT_EQ(FilesUnder(outside), filesBefore);
}

TEST_F(WebUtilTest, CloseEndsTheViewAndTheNextOpenMakesANewOne) {
    WebUtil::SetMargins(1, 2, 3, 4);
    EXPECT_EQ(WebViewObject::Journal().Count("SetMargins"), 0u) << "no view, no call";

    WebUtil::OpenUrl("https://example.invalid/a", OpenMode::Inner);
    WebViewObject* first = View();
    WebUtil::OpenUrl("https://example.invalid/b", OpenMode::Inner);
    EXPECT_EQ(View(), first) << "a second inner open reuses the view";
    EXPECT_EQ(first->LoadedURLs().size(), 2u);
    WebUtil::SetMargins(1, 2, 3, 4, true);
    EXPECT_EQ(first->Margins(), (WebViewMargins{1, 2, 3, 4, true}));

    // The raw pointer dangles once the object is destroyed, whereas the Ref can still be tested.
    // Close() ends the display at once, but the object is only checked as gone after a step.
    Engine::Ref<WebViewObject> old(first);
    WebUtil::Close();
    EXPECT_FALSE(WebUtil::WebViewIsDisplaying());
    Step();
    EXPECT_FALSE(old);
    WebUtil::OpenUrl("https://example.invalid/c", OpenMode::Inner);
    ASSERT_TRUE(WebUtil::WebViewIsDisplaying());
    // One address, although the first view had loaded two: the history did not carry over, so this
    // is a new view.
    EXPECT_EQ(View()->LoadedURLs(), std::vector<std::string>{"https://example.invalid/c"});
}

}  // namespace
