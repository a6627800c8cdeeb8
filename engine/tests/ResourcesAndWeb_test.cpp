/*
 * Loads named assets from a temporary folder and sends web requests, stepping the engine to let
 * both finish. AssetTest lays out its files first and then restarts the engine on that folder,
 * while WebTest answers requests through a handler function. Requests start in progress, and their
 * results are read after one or more frames. The handler and the list of sent requests are static
 * state of WebRequest, so a restart is what clears the handler.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Resources.h"
#include "Engine/TextAsset.h"
#include "Engine/Time.h"
#include "Engine/WebRequest.h"
#include "EngineFixture.h"

namespace EngineTests {
namespace {

using Engine::WebRequest;
using Engine::WebRequestResult;
using Engine::WebResponse;

class AssetTest : public EngineTest {
protected:
    AssetTest() {
        resources_ = folder_.path() / "res";
        std::filesystem::create_directories(resources_ / "Configs");
        // Two files share the name "ads" without extension, so a load by that name has to choose;
        // the tests expect the .json content.
        Write(resources_ / "Configs" / "ads.json", R"({"on":true})");
        Write(resources_ / "Configs" / "ads.txt", "ignored: .json sorts first");
        // The explicit length of 3 is needed because the text begins with a zero byte; without it
        // the string would be empty.
        Write(resources_ / "binary.bytes", std::string("\0\x01\xff", 3));
        Write(folder_.path() / "secret.txt", "outside");
        Engine::EngineOptions options;
        options.resourcesPath = resources_;
        Restart(options);
    }
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete on return. Binary mode keeps the bytes unchanged on every platform.
    static void Write(const std::filesystem::path& file, const std::string& content) {
        std::ofstream(file, std::ios::binary) << content;
    }
    std::filesystem::path resources_;
};

TEST_F(AssetTest, ResourcesAreFoundByNameWithoutExtension) {
    auto ads = Engine::Resources::Load<Engine::TextAsset>("Configs/ads");
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->text(), R"({"on":true})");
    EXPECT_EQ(ads->name(), "ads");
    auto binary = Engine::Resources::Load<Engine::TextAsset>("binary");
    ASSERT_NE(binary, nullptr);
    EXPECT_EQ(binary->bytes(), (std::vector<std::uint8_t>{0x00, 0x01, 0xff}));
}

TEST_F(AssetTest, MissingOrEscapingNamesFindNothing) {
    // Covers an absent name, a folder, an empty name, two relative paths that climb out and an
    // absolute one. The file secret.txt does exist next to the resource folder, so "../secret"
    // would find it if lookups could leave that folder.
    for (const char* name :
         {"missing", "Configs", "", "../secret", "Configs/../../secret", "/etc/hostname"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Engine::Resources::Load(name), nullptr);
    }
}

TEST_F(AssetTest, AsyncLoadCompletesAfterTheScriptedFrames) {
    auto request = Engine::Resources::LoadAsync("Configs/ads");
    // Starts at -1 because 0 is a real frame count and would hide a listener that ran too early.
    int completedAt = -1;
    request->AddCompletedListener([&](Engine::AsyncOperation&) { completedAt = Engine::Time::frameCount(); });
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->asset(), nullptr);
    engine().Step();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(completedAt, 1);
    EXPECT_FLOAT_EQ(request->progress(), 1.0f);
    ASSERT_NE(request->asset(), nullptr);

    // A listener added after the end runs at once.
    bool late = false;
    request->AddCompletedListener([&](Engine::AsyncOperation&) { late = true; });
    EXPECT_TRUE(late);

    // With zero load frames the request is done on return. A missing asset still completes, with a
    // null asset in place of a failure state.
    Engine::Resources::SetLoadFrames(0);
    auto now = Engine::Resources::LoadAsync("missing");
    EXPECT_TRUE(now->isDone());
    EXPECT_EQ(now->asset(), nullptr);
}

TEST_F(AssetTest, FileRequestsReadTheFileInALaterFrame) {
    auto path = resources_ / "Configs" / "ads.json";
    // Blanks written as %20, as page loaders do.
    std::filesystem::create_directories(folder_.path() / "with space");
    Write(folder_.path() / "with space" / "page.html", "<p>hi</p>");
    auto plain = WebRequest::Get(path.string());
    auto url = WebRequest::Get("file://" + (folder_.path() / "with%20space" / "page.html").string());
    auto missing = WebRequest::Get("file:///no/such/file");
    // Get does not report a result at once, even for a plain path; the outcome shows after the
    // next step.
    EXPECT_EQ(plain->result(), WebRequestResult::InProgress);
    engine().Step();
    EXPECT_EQ(plain->result(), WebRequestResult::Success);
    EXPECT_EQ(plain->downloadedText(), R"({"on":true})");
    EXPECT_EQ(url->downloadedText(), "<p>hi</p>");
    EXPECT_EQ(missing->result(), WebRequestResult::ConnectionError);
    EXPECT_FALSE(missing->error().empty());
    EXPECT_TRUE(missing->downloadedBytes().empty());
}

class WebTest : public EngineTest {};

TEST_F(WebTest, OtherAddressesGoToTheHandlerOrFail) {
    auto unhandled = WebRequest::Get("https://config.example/Api/getConfigList");
    engine().Step();
    // With no handler set, the request fails as a connection error and its response code stays 0,
    // unlike the 404 below, which is a protocol error with a code.
    EXPECT_EQ(unhandled->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(unhandled->error(), "Cannot connect to destination host");
    EXPECT_EQ(unhandled->responseCode(), 0);

    // The URL picks one of three outcomes: a status reply, an exception or a delayed success. The
    // exception's message becomes the request's error text.
    WebRequest::SetHandler([](const Engine::WebRequestInfo& info) {
        if (info.url.find("missing") != std::string::npos) return WebResponse::Status(404);
        if (info.url.find("boom") != std::string::npos) throw std::runtime_error("handler broke");
        auto response = WebResponse::Ok("{\"code\":0}");
        response.headers["Content-Type"] = "application/json";
        response.delayFrames = 3;
        return response;
    });
    auto ok = WebRequest::Get("https://config.example/Api/getConfigList?os=android");
    auto notFound = WebRequest::Get("https://config.example/missing");
    auto broken = WebRequest::Get("https://config.example/boom");
    engine().Step();
    EXPECT_EQ(notFound->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(notFound->responseCode(), 404);
    EXPECT_EQ(notFound->error(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(broken->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(broken->error(), "handler broke");
    EXPECT_FALSE(ok->isDone());
    // The reply is delayed by 3 frames: the step above was the first, and these two complete it.
    engine().RunFrames(2);
    ASSERT_TRUE(ok->isDone());
    EXPECT_EQ(ok->result(), WebRequestResult::Success);
    EXPECT_EQ(ok->responseCode(), 200);
    EXPECT_EQ(ok->downloadedText(), "{\"code\":0}");
    // Header names are matched without regard to case; the handler stored this one as
    // "Content-Type".
    EXPECT_EQ(ok->GetResponseHeader("content-type"), "application/json");
    EXPECT_TRUE(ok->error().empty());

    const auto sent = WebRequest::SentRequests();
    // The request sent before the handler was set counts too, so it takes index 0 and the one with
    // the query string takes index 1.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1].url, "https://config.example/Api/getConfigList?os=android");
    EXPECT_EQ(sent[1].method, "GET");
}

TEST_F(WebTest, TheHandlerEndsWithTheEngine) {
    WebRequest::SetHandler([](const Engine::WebRequestInfo&) { return WebResponse::Ok("x"); });
    // Restarting drops the handler, so the request below fails as if none had been set.
    Restart();
    auto request = WebRequest::Post("https://x.example/post", "a=1");
    engine().Step();
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
}

}  // namespace
}  // namespace EngineTests
