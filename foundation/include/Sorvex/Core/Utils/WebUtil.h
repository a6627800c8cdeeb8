#pragma once

#include <string>

#include "Sorvex/Core/Utils/OpenMode.h"

namespace Platform::WebView {
class WebViewObject;
}

namespace Sorvex::Core::Utils {

// Opens web addresses in the system browser or in one in-app web view drawn over the game. Main thread.
class WebUtil {
public:
    // Outer: hands the address to the system's opener. Inner: shows the in-app view (made on first use,
    // reused after) and loads the address; an address that does not start with "http" names a page
    // packaged with the app, which is copied with its ".jpg" and ".js" siblings into the persistent
    // data folder first (across frames when the package must be read by web request). A packaged name
    // that would leave that folder (absolute, or with "..") is refused with a console error.
    static void OpenUrl(const std::string& url, OpenMode mode);

    static bool WebViewIsDisplaying();
    // Destroys the view's object; the next inner open makes a new view.
    static void Close();
    static void SetMargins(int left, int top, int right, int bottom, bool relative = false);

    // The current view, or null when none is shown.
    static Platform::WebView::WebViewObject* CurrentWebViewObject();
};

}  // namespace Sorvex::Core::Utils
