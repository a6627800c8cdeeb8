#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Common/Journal.h"

namespace Platform::Mediation {

// One answer of the configuration endpoint.
struct EndpointReply {
    enum class Kind {
        Document,  // 200 with the body
        Status,    // the status code with a short body
        Garbage,   // 200 with bytes that are no JSON
        Cut,       // 200 announcing the whole body, sending half of it, then closing
        Delay,     // the body after the delay (used past the client's time-out)
    };
    Kind kind = Kind::Document;
    std::string body;
    int status = 200;
    std::chrono::milliseconds delay{0};

    static EndpointReply Document(std::string body) { return {Kind::Document, std::move(body), 200, {}}; }
    static EndpointReply WithStatus(int status) { return {Kind::Status, "server error", status, {}}; }
    static EndpointReply Garbage() { return {Kind::Garbage, "\x01<html>not json", 200, {}}; }
    static EndpointReply Cut(std::string body) { return {Kind::Cut, std::move(body), 200, {}}; }
    static EndpointReply Delayed(std::chrono::milliseconds delay, std::string body) {
        return {Kind::Delay, std::move(body), 200, delay};
    }
};

// Stand-in of the ad-mediation engine's configuration back end: a real HTTPS server on 127.0.0.1 (a
// free port, two worker threads) with a self-signed certificate made when it starts. Each of its host
// names is mapped to it in Platform::Http::HttpClient, which trusts its certificate. It answers
// "GET /Api/getConfigList" with the queued replies in order, then with the default reply; any other path
// is 404. Every request is journaled ("config-endpoint", outbox config-endpoint.jsonl) as "GET" with its
// path and its query, decoded, as [name, value] pairs in order. Stop (or the destructor) ends it, and
// new connections are refused from then on; a delayed reply in progress is cut short.
class ConfigEndpoint {
public:
    static constexpr const char* Path = "/Api/getConfigList";

    explicit ConfigEndpoint(std::vector<std::string> hostNames = {"config.mediation.example"});
    ~ConfigEndpoint();
    ConfigEndpoint(const ConfigEndpoint&) = delete;
    ConfigEndpoint& operator=(const ConfigEndpoint&) = delete;

    std::uint16_t Port() const noexcept;
    // The first host name: what the settings' configuration domain holds (the client sends any port
    // of a mapped name to this endpoint).
    std::string Domain() const;
    const std::string& CertificatePem() const noexcept;

    void SetDefaultReply(EndpointReply reply);
    void Enqueue(EndpointReply reply);
    // Requests answered so far.
    std::size_t Requests() const;
    Platform::Journal& Journal() noexcept;
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Platform::Mediation
