#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/AsyncOperation.h"

namespace Engine {

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

struct WebRequestInfo {
    std::string method = "GET";
    std::string url;
    std::map<std::string, std::string> headers;
    std::vector<std::uint8_t> body;
};

// What a test's handler answers. A code of 400 or more with result Success turns into a protocol error.
struct WebResponse {
    long responseCode = 200;
    std::vector<std::uint8_t> body;
    std::map<std::string, std::string> headers;
    WebRequestResult result = WebRequestResult::Success;
    std::string error;
    int delayFrames = 1;  // completes during the frame that many steps after the send

    static WebResponse Ok(std::string_view text, long code = 200);
    static WebResponse Status(long code);
    static WebResponse ConnectionFailed(std::string error = "Cannot connect to destination host");
};

using WebRequestHandler = std::function<WebResponse(const WebRequestInfo&)>;

// A web request, sent when made and completed in a later frame. "file://" addresses and plain paths
// read the file; other addresses go to the handler a test installs, and without one fail with a
// connection error. Main thread.
class WebRequest final : public AsyncOperation {
    struct Key {};

public:
    WebRequest(Key, WebRequestInfo info);

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                            std::string contentType = "application/x-www-form-urlencoded");
    static std::shared_ptr<WebRequest> Send(WebRequestInfo info);

    // The handler of the current engine (the engine forgets it when it ends).
    static void SetHandler(WebRequestHandler handler);
    // Frames a file request takes (default 1).
    static void SetFileDelayFrames(int frames);
    // Every request sent since the engine started, in order.
    static std::vector<WebRequestInfo> SentRequests();

    const std::string& url() const noexcept { return info_.url; }
    const std::string& method() const noexcept { return info_.method; }
    const WebRequestInfo& request() const noexcept { return info_; }

    WebRequestResult result() const noexcept { return isDone() ? result_ : WebRequestResult::InProgress; }
    long responseCode() const noexcept { return isDone() ? responseCode_ : 0; }
    const std::vector<std::uint8_t>& downloadedBytes() const noexcept;
    std::string downloadedText() const;
    // Empty when the request succeeded or is still running.
    const std::string& error() const noexcept;
    std::optional<std::string> GetResponseHeader(const std::string& name) const;

protected:
    void OnComplete() override;

private:
    WebRequestInfo info_;
    WebResponse response_;
    bool isFile_ = false;
    WebRequestResult result_ = WebRequestResult::InProgress;
    long responseCode_ = 0;
};

}  // namespace Engine
