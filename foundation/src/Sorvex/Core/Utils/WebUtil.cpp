#include "Sorvex/Core/Utils/WebUtil.h"

#include <array>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Coroutine.h"
#include "Engine/Debug.h"
#include "Engine/GameEngine.h"
#include "Engine/GameObject.h"
#include "Engine/Ref.h"
#include "Engine/Routine.h"
#include "Engine/Screen.h"
#include "Engine/WebRequest.h"
#include "Foundation/Initializer/EngineContext.h"
#include "Platform/WebView/WebViewObject.h"
#include "Support/File.h"

namespace Sorvex::Core::Utils {

namespace {
using Platform::WebView::WebViewObject;
namespace fs = std::filesystem;

// Per engine: both go null with the objects of an engine that ended.
Engine::Ref<WebViewObject> g_current;
Engine::Coroutine g_display;

constexpr const char* UserAgentScript = "window.Unity.call('ua=' + navigator.userAgent)";

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string EscapeBlanks(const std::string& text) {
    return ReplaceAll(text, " ", "%20");
}

const std::array<const char*, 3> PackagedExtensions = {".jpg", ".js", ".html"};

std::string PackagedName(const std::string& page, const char* extension) {
    return ReplaceAll(page, ".html", extension);
}

// A packaged name may only name a file below the persistent data folder.
bool StaysInside(const std::string& name) {
    if (name.empty()) return false;
    const fs::path path(name);
    if (path.has_root_path()) return false;
    for (const fs::path& part : path) {
        if (part == "..") return false;
    }
    return true;
}

bool IsWebAddress(const std::string& url) {
    return url.rfind("http", 0) == 0;
}

std::optional<std::vector<std::uint8_t>> ReadSourceFile(const std::string& source) {
    try {
        return Support::File::ReadAllBytes(source);
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning("WebUtil: cannot read packaged file [" + source + "]: " + error.what());
        return std::nullopt;
    }
}

void WriteCopy(const fs::path& destination, const std::vector<std::uint8_t>& bytes) {
    try {
        fs::create_directories(destination.parent_path());
        Support::File::WriteAtomic(destination, std::span<const std::uint8_t>(bytes));
    } catch (const std::exception& error) {
        Engine::Debug::LogError("WebUtil: cannot write [" + destination.string() + "]: " + error.what());
    }
}

WebViewObject* MakeOrReuseView() {
    if (WebViewObject* view = g_current.get()) return view;
    Engine::GameObject* object = Engine::GameObject::Create("WebViewObject");
    WebViewObject* view = object->AddComponent<WebViewObject>();
    g_current = view;
    return view;
}

void InitView(WebViewObject& view) {
    Engine::Ref<WebViewObject> self(&view);
    Platform::WebView::WebViewOptions options;
    options.onMessage = [](const std::string& m) { Engine::Debug::Log("CallFromJS[" + m + "]"); };
    options.onError = [](const std::string& m) { Engine::Debug::Log("CallOnError[" + m + "]"); };
    options.onStarted = [](const std::string& m) { Engine::Debug::Log("CallOnStarted[" + m + "]"); };
    options.onHooked = [](const std::string& m) { Engine::Debug::Log("CallOnHooked[" + m + "]"); };
    options.onLoaded = [self](const std::string& m) {
        Engine::Debug::Log("CallOnLoaded[" + m + "]");
        if (WebViewObject* v = self.get()) v->EvaluateJS(UserAgentScript);
    };
    options.transparent = false;
    options.zoom = true;
    view.Init(std::move(options));
}

Engine::Routine Display(std::string url) {
    Engine::Ref<WebViewObject> view(MakeOrReuseView());
    InitView(*view);
    view->SetMargins(0, 0, 0, Engine::Screen::height() / 4, false);
    view->SetVisibility(true);

    if (IsWebAddress(url)) {
        view->LoadURL(EscapeBlanks(url));
        co_return;
    }

    const std::string streaming = Engine::Application::streamingAssetsPath().string();
    const fs::path persistent = Engine::Application::persistentDataPath();
    fs::path page;
    for (const char* extension : PackagedExtensions) {
        const std::string name = PackagedName(url, extension);
        const std::string source = streaming + "/" + name;
        const fs::path destination = persistent / name;
        std::optional<std::vector<std::uint8_t>> bytes;
        if (source.find("://") != std::string::npos) {
            // Inside the app package (as on Android): only a web request can read it.
            auto request = Engine::WebRequest::Get(source);
            co_yield request;
            if (request->result() == Engine::WebRequestResult::Success) {
                bytes = request->downloadedBytes();
            } else {
                Engine::Debug::LogWarning("WebUtil: cannot read packaged file [" + source +
                                          "]: " + request->error());
            }
            if (!view) co_return;  // closed meanwhile
        } else {
            bytes = ReadSourceFile(source);
        }
        if (bytes) WriteCopy(destination, *bytes);
        page = destination;
    }
    view->LoadURL("file://" + EscapeBlanks(page.string()));
}

void EnsureReset() {
    static std::once_flag once;
    std::call_once(once, [] {
        Engine::GameEngine::RegisterProcessReset([] {
            g_display = {};
            g_current.reset();
        });
    });
}

void StopDisplay() {
    if (g_display && !g_display.IsDone()) {
        Foundation::Initializer::EngineContext::Instance().StopCoroutine(g_display);
    }
    g_display = {};
}
}  // namespace

void WebUtil::OpenUrl(const std::string& url, OpenMode mode) {
    switch (mode) {
        case OpenMode::Outer:
            Engine::Application::OpenURL(url);
            return;
        case OpenMode::Inner:
            break;
        default:
            return;
    }
    if (!IsWebAddress(url)) {
        for (const char* extension : PackagedExtensions) {
            if (!StaysInside(PackagedName(url, extension))) {
                Engine::Debug::LogError("WebUtil: refused packaged page outside the data folder [" + url +
                                        "]");
                return;
            }
        }
    }
    EnsureReset();
    // A later open wins: an earlier display still copying files must not load its page over this one.
    StopDisplay();
    g_display = Foundation::Initializer::EngineContext::Instance().StartCoroutine(Display(url));
}

bool WebUtil::WebViewIsDisplaying() {
    return static_cast<bool>(g_current);
}

void WebUtil::Close() {
    WebViewObject* view = g_current.get();
    if (view == nullptr) return;
    StopDisplay();
    g_current.reset();
    Engine::Object::Destroy(view->gameObject());
}

void WebUtil::SetMargins(int left, int top, int right, int bottom, bool relative) {
    if (WebViewObject* view = g_current.get()) view->SetMargins(left, top, right, bottom, relative);
}

Platform::WebView::WebViewObject* WebUtil::CurrentWebViewObject() {
    return g_current.get();
}

}  // namespace Sorvex::Core::Utils
