#pragma once

#include <functional>
#include <string>

namespace Platform::WebView {

using WebViewCallback = std::function<void(const std::string&)>;

// What a view is initialised with. Every callback may be empty; all run on the main thread.
struct WebViewOptions {
    WebViewCallback onMessage;  // the page sent a text through its page-to-app channel
    WebViewCallback onError;    // a page failed to load (the message names why)
    WebViewCallback onStarted;  // a page started loading (its address)
    WebViewCallback onHooked;   // the page navigated to a hooked address
    WebViewCallback onLoaded;   // a page finished loading (its address)
    bool transparent = false;
    bool zoom = true;
    std::string userAgent;  // empty: the view's default
};

}  // namespace Platform::WebView
