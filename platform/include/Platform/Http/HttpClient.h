#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform::Http {

// A failed exchange: no connection, a time-out, a broken TLS handshake or certificate, a body cut
// short. Its message is what the phone's HTTP stack would say.
class HttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct HttpResponse {
    int status = 0;
    std::string body;
};

// The phone's HTTPS client, for the few calls the service layer makes itself. The sandbox has no
// outside network: a host name reaches only the loopback port it is mapped to (as a phone's resolver
// would send it to the server), and any other name fails as unknown. Certificates are verified against
// the certificates trusted here. Any thread; a call blocks its thread until the answer or the time-out.
class HttpClient {
public:
    static constexpr const char* TimeoutMessage = "The operation has timed out.";

    // GET of an "https://host[:port]/path?query" address: the status and the whole body; HttpError when
    // the exchange fails or takes longer than the time-out.
    static HttpResponse Get(std::string_view url, std::chrono::milliseconds timeout);

    // Requests to the host name go to 127.0.0.1:port.
    static void MapHost(std::string host, std::uint16_t port);
    static void UnmapHost(const std::string& host);
    // A PEM certificate the client trusts from now on.
    static void TrustCertificate(std::string pem);
    static void UntrustCertificate(const std::string& pem);
    // Forgets the mappings and trusted certificates.
    static void Reset();
};

}  // namespace Platform::Http
