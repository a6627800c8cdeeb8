/*
 * Imitates a web view without showing a page: calls are journaled, and settings such as margins
 * and visibility are only stored. LoadURL and EvaluateJS put events into pending_, and Update
 * later hands them to the callbacks given to Init, so a caller never gets those callbacks inside
 * its own call. The Simulate methods skip the queue and call back at once.
 */
#include "Platform/WebView/WebViewObject.h"

#include <filesystem>
#include <mutex>
#include <regex>

#include "common/Frame.h"

namespace Platform::WebView {

namespace {
std::once_flag g_resetOnce;

// The path of a "file://" address, with "%20" read back as a blank.
std::filesystem::path FilePathOf(const std::string& url) {
    std::string path = url.substr(7);
    for (std::size_t at = path.find("%20"); at != std::string::npos; at = path.find("%20", at + 1)) {
        path.replace(at, 3, " ");
    }
    return path;
}
}  // namespace

Platform::Journal& WebViewObject::Journal() {
    static Platform::Journal journal("webview");
    detail::RegisterResetOnce(g_resetOnce, [] { WebViewObject::Journal().Clear(); });
    return journal;
}

void WebViewObject::Init(WebViewOptions options) {
    // Callbacks are looked up when an event is delivered, so events queued before this call go to
    // the new ones.
    options_ = std::move(options);
    initialized_ = true;
    Journal().Record(
        "Init",
        {{"transparent", options_.transparent}, {"zoom", options_.zoom}, {"userAgent", options_.userAgent}});
}

// The default applies when Init was not called or left the user agent empty.
std::string WebViewObject::UserAgent() const {
    return options_.userAgent.empty() ? std::string(DefaultUserAgent) : options_.userAgent;
}

void WebViewObject::LoadURL(const std::string& url) {
    Journal().Record("LoadURL", {{"url", url}});
    loads_.push_back(url);
    // Queued first, so the page sees the start before the result, even for a load that fails.
    pending_.push_back({PendingEvent::Kind::Started, url});
    // rfind with position 0 matches only at the start, so it is a prefix test. Only local files
    // can fail; any other address counts as loaded without being fetched.
    if (url.rfind("file://", 0) == 0 && !std::filesystem::exists(FilePathOf(url))) {
        pending_.push_back({PendingEvent::Kind::Error, "net::ERR_FILE_NOT_FOUND " + url});
    } else {
        pending_.push_back({PendingEvent::Kind::Loaded, url});
    }
}

void WebViewObject::EvaluateJS(const std::string& script) {
    Journal().Record("EvaluateJS", {{"script", script}});
    // The only script the stand-in "runs": posting a text (optionally followed by the user agent).
    static const std::regex post(R"(Unity\.call\(\s*'([^']*)'\s*(\+\s*navigator\.userAgent\s*)?\))");
    std::smatch match;
    // Takes the first matching call in the script and ignores further ones. A script without a
    // match is journaled and has no other effect.
    if (std::regex_search(script, match, post)) {
        std::string message = match[1].str();
        // The second group is the optional suffix: Unity.call('ua:' + navigator.userAgent) queues
        // "ua:" followed directly by the user agent.
        if (match[2].matched) message += UserAgent();
        pending_.push_back({PendingEvent::Kind::Message, std::move(message)});
    }
}

void WebViewObject::SetMargins(int left, int top, int right, int bottom, bool relative) {
    Journal().Record(
        "SetMargins",
        {{"left", left}, {"top", top}, {"right", right}, {"bottom", bottom}, {"relative", relative}});
    margins_ = WebViewMargins{left, top, right, bottom, relative};
}

void WebViewObject::SetVisibility(bool visible) {
    Journal().Record("SetVisibility", {{"visible", visible}});
    visible_ = visible;
}

void WebViewObject::SimulateMessageFromPage(const std::string& message) {
    Invoke(options_.onMessage, message);
}
void WebViewObject::SimulateError(const std::string& message) {
    Invoke(options_.onError, message);
}
void WebViewObject::SimulateHooked(const std::string& url) {
    Invoke(options_.onHooked, url);
}

// A callback that was not set is skipped, so its event is lost without an error.
void WebViewObject::Invoke(const WebViewCallback& callback, const std::string& text) {
    if (callback) callback(text);
}

void WebViewObject::Update() {
    // Events raised while these run (a script evaluated on load) wait for the next frame.
    std::vector<PendingEvent> events;
    // The swap also leaves pending_ free for callbacks to add to while the loop walks its own
    // list, which therefore never changes under it.
    events.swap(pending_);
    for (const PendingEvent& event : events) {
        // Tested before each event, because the callback just run may have destroyed the object;
        // the remaining events are then dropped.
        if (IsDestroyed()) return;
        switch (event.kind) {
            case PendingEvent::Kind::Started:
                Invoke(options_.onStarted, event.text);
                break;
            case PendingEvent::Kind::Loaded:
                Invoke(options_.onLoaded, event.text);
                break;
            case PendingEvent::Kind::Error:
                Invoke(options_.onError, event.text);
                break;
            case PendingEvent::Kind::Message:
                Invoke(options_.onMessage, event.text);
                break;
        }
    }
}

void WebViewObject::OnDestroy() {
    Journal().Record("Destroyed");
}

}  // namespace Platform::WebView
