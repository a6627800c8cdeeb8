#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/MonoBehaviour.h"
#include "Platform/Common/Journal.h"
#include "Platform/WebView/WebViewOptions.h"

namespace Platform::WebView {

struct WebViewMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool relative = false;
    friend bool operator==(const WebViewMargins&, const WebViewMargins&) = default;
};

// Stand-in of the in-app web-view plug-in: a component drawn over the game. It records every call and
// plays a page's life one frame at a time: the frame after LoadURL it reports started, then loaded (a
// "file://" page that does not exist reports an error instead). A script that posts a text to the app
// (window.Unity.call('...') or window.Unity.call('...' + navigator.userAgent)) delivers it a frame
// later. Main thread.
class WebViewObject final : public Engine::MonoBehaviour {
public:
    static constexpr const char* DefaultUserAgent =
        "Mozilla/5.0 (Linux; Android 13; Sorvex Phone) AppleWebKit/537.36 (KHTML, like Gecko) "
        "SorvexWebView/1.0";

    void Init(WebViewOptions options);
    void LoadURL(const std::string& url);
    void EvaluateJS(const std::string& script);
    void SetMargins(int left, int top, int right, int bottom, bool relative = false);
    void SetVisibility(bool visible);
    bool GetVisibility() const noexcept { return visible_; }

    bool IsInitialized() const noexcept { return initialized_; }
    const WebViewOptions& Options() const noexcept { return options_; }
    std::string UserAgent() const;
    std::optional<WebViewMargins> Margins() const noexcept { return margins_; }
    const std::vector<std::string>& LoadedURLs() const noexcept { return loads_; }

    // What the page side does, for tests and the demo: deliver through the matching callback now.
    void SimulateMessageFromPage(const std::string& message);
    void SimulateError(const std::string& message);
    void SimulateHooked(const std::string& url);

    // Every call to any view since the engine started ("Init", "LoadURL", "EvaluateJS", "SetMargins",
    // "SetVisibility", "Destroyed").
    static Platform::Journal& Journal();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct PendingEvent {
        enum class Kind { Started, Loaded, Error, Message } kind;
        std::string text;
    };
    static void Invoke(const WebViewCallback& callback, const std::string& text);

    WebViewOptions options_;
    bool initialized_ = false;
    bool visible_ = false;
    std::optional<WebViewMargins> margins_;
    std::vector<std::string> loads_;
    std::vector<PendingEvent> pending_;
};

}  // namespace Platform::WebView
