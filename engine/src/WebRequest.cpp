/*
 * Runs web requests as operations that finish a set number of engine frames after they are sent.
 * Send logs the request and picks its source: a file address is read later, and other addresses
 * are answered at once by the installed handler or fail when there is none. OnComplete then
 * settles the result, code and error text, and the accessors give empty values until the request
 * is done. The handler, the file delay and the request log are shared engine state, reached
 * through RequireMainThread.
 */
#include "Engine/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>
#include <utility>

#include "Engine/GameEngine.h"
#include "EngineState.h"
#include "Support/File.h"

namespace Engine {

namespace {

constexpr const char* kCannotConnect = "Cannot connect to destination host";

// The casts matter because tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

bool IsFileAddress(std::string_view url) {
    return StartsWithNoCase(url, "file://") || url.find("://") == std::string_view::npos;
}

// A malformed or cut-off escape is kept as written: "%20" becomes a space, while "%zz" and a final
// "%4" stay as they are.
std::string PercentDecode(std::string_view text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = hex(text[i + 1]);
            const int lo = hex(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

std::filesystem::path FilePathOf(std::string_view url) {
    if (!StartsWithNoCase(url, "file://")) return std::filesystem::path(std::string(url));
    std::string_view rest = url.substr(7);
    if (StartsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
    return std::filesystem::path(PercentDecode(rest));
}

// Codes not listed give an empty phrase, and OnComplete then writes the number alone.
std::string ReasonPhrase(long code) {
    switch (code) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return {};
    }
}

// These two live as long as the program because downloadedBytes and error return references and
// need something to refer to before completion.
const std::vector<std::uint8_t> kNoBytes;
const std::string kNoText;

}  // namespace

WebResponse WebResponse::Ok(std::string_view text, long code) {
    WebResponse response;
    response.responseCode = code;
    response.body.assign(text.begin(), text.end());
    return response;
}

WebResponse WebResponse::Status(long code) {
    WebResponse response;
    response.responseCode = code;
    return response;
}

// An empty error is allowed: OnComplete fills in the default connection message.
WebResponse WebResponse::ConnectionFailed(std::string error) {
    WebResponse response;
    response.responseCode = 0;
    response.result = WebRequestResult::ConnectionError;
    response.error = std::move(error);
    return response;
}

WebRequest::WebRequest(Key, WebRequestInfo info) : info_(std::move(info)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    WebRequestInfo info;
    info.url = std::move(url);
    return Send(std::move(info));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    WebRequestInfo info;
    info.method = "POST";
    info.url = std::move(url);
    info.body.assign(body.begin(), body.end());
    info.headers["Content-Type"] = std::move(contentType);
    return Send(std::move(info));
}

std::shared_ptr<WebRequest> WebRequest::Send(WebRequestInfo info) {
    auto& impl = detail::RequireMainThread("WebRequest").Internals();
    // The log takes its copy before info is moved away on the next line, and it includes requests
    // that later fail.
    impl.sentRequests.push_back(info);
    auto request = std::make_shared<WebRequest>(Key{}, std::move(info));
    int frames = 1;
    if (IsFileAddress(request->info_.url)) {
        request->isFile_ = true;
        // The file is not opened here but in OnComplete, so the caller gets its contents as they
        // are after the delay.
        frames = impl.fileDelayFrames;
    } else if (impl.webHandler) {
        // The handler runs inside Send, and only its answer is held back. Whatever it throws
        // becomes a failed response, so Send itself still returns a request.
        try {
            request->response_ = impl.webHandler(request->info_);
        } catch (const std::exception& e) {
            request->response_ = WebResponse::ConnectionFailed(e.what());
        } catch (...) {
            request->response_ = WebResponse::ConnectionFailed();
        }
        frames = request->response_.delayFrames;
    } else {
        request->response_ = WebResponse::ConnectionFailed();
    }
    request->CompleteAfterFrames(frames);
    return request;
}

void WebRequest::SetHandler(WebRequestHandler handler) {
    detail::RequireMainThread("WebRequest.SetHandler").Internals().webHandler = std::move(handler);
}

void WebRequest::SetFileDelayFrames(int frames) {
    detail::RequireMainThread("WebRequest.SetFileDelayFrames").Internals().fileDelayFrames =
        std::max(frames, 0);
}

// Returns a copy, which later requests do not change.
std::vector<WebRequestInfo> WebRequest::SentRequests() {
    return detail::RequireMainThread("WebRequest.SentRequests").Internals().sentRequests;
}

void WebRequest::OnComplete() {
    if (isFile_) {
        try {
            // Reads first and builds the 200 response afterwards, so a failed read leaves no
            // success code behind.
            auto bytes = Support::File::ReadAllBytes(FilePathOf(info_.url));
            response_ = WebResponse::Status(200);
            response_.body = std::move(bytes);
        } catch (const std::exception&) {
            response_ = WebResponse::ConnectionFailed();
        }
    }
    result_ = response_.result;
    responseCode_ = response_.responseCode;
    // A response still marked InProgress counts as a success here, which lets the next check judge
    // it by its code.
    if (result_ == WebRequestResult::InProgress) result_ = WebRequestResult::Success;
    // Replaces any error text the handler gave: 404 yields "HTTP/1.1 404 Not Found", and 418
    // yields "HTTP/1.1 418". A connection error keeps its own result whatever the code.
    if (result_ == WebRequestResult::Success && responseCode_ >= 400) {
        result_ = WebRequestResult::ProtocolError;
        const std::string reason = ReasonPhrase(responseCode_);
        response_.error = "HTTP/1.1 " + std::to_string(responseCode_) + (reason.empty() ? "" : " " + reason);
    }
    if (result_ != WebRequestResult::Success && response_.error.empty()) response_.error = kCannotConnect;
}

const std::vector<std::uint8_t>& WebRequest::downloadedBytes() const noexcept {
    return isDone() ? response_.body : kNoBytes;
}

// The bytes are copied as they are, with no change of encoding.
std::string WebRequest::downloadedText() const {
    const auto& bytes = downloadedBytes();
    return std::string(bytes.begin(), bytes.end());
}

const std::string& WebRequest::error() const noexcept {
    return isDone() && result_ != WebRequestResult::Success ? response_.error : kNoText;
}

// The equal-length check turns the prefix test into a full comparison without regard to case. The
// first match wins, and nullopt also means the request is not done yet.
std::optional<std::string> WebRequest::GetResponseHeader(const std::string& name) const {
    if (!isDone()) return std::nullopt;
    for (const auto& [key, value] : response_.headers) {
        if (key.size() == name.size() && StartsWithNoCase(key, name)) return value;
    }
    return std::nullopt;
}

}  // namespace Engine
