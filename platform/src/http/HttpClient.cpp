/*
 * Sends HTTPS GET requests whose host names are looked up in a table held by the process, and
 * whose connections go to the loopback address. Get splits the URL, finds the port for its host
 * and accepts the server only if its certificate verifies against the PEM texts registered
 * beforehand. The table and the PEM list share one mutex-guarded state, so MapHost and
 * TrustCertificate must run before a Get that depends on them.
 */
#include "Platform/Http/HttpClient.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace Platform::Http {

namespace {

struct ClientState {
    std::mutex mutex;
    std::map<std::string, std::uint16_t> hosts;
    std::vector<std::string> trusted;
};

ClientState& State() {
    static ClientState state;
    return state;
}

struct Address {
    std::string host;
    std::string pathAndQuery;
};

// Splits the URL without decoding it. A port in the URL is dropped, because Get takes the port
// from the host table: after the scheme, a.test:99/x?y=1 gives host a.test and pathAndQuery
// /x?y=1.
Address Parse(std::string_view url) {
    constexpr std::string_view Scheme = "https://";
    if (url.substr(0, Scheme.size()) != Scheme) throw HttpError("The URI scheme is not supported.");
    url.remove_prefix(Scheme.size());
    const std::size_t slash = url.find('/');
    std::string_view authority = url.substr(0, slash);
    Address address;
    address.pathAndQuery = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
    const std::size_t colon = authority.rfind(':');
    address.host = std::string(colon == std::string_view::npos ? authority : authority.substr(0, colon));
    if (address.host.empty()) throw HttpError("Invalid URI: The hostname could not be parsed.");
    return address;
}

// A new store with the trusted certificates (the client takes ownership of it).
X509_STORE* TrustStore(const std::vector<std::string>& pems) {
    X509_STORE* store = X509_STORE_new();
    for (const std::string& pem : pems) {
        BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
        if (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
            // The store takes its own reference, so the free below gives up only this function's.
            // A text that does not parse adds nothing, and only the first certificate in a text is
            // read.
            X509_STORE_add_cert(store, cert);
            X509_free(cert);
        }
        BIO_free(bio);
    }
    return store;
}

std::string Describe(httplib::Error error) {
    switch (error) {
        case httplib::Error::Connection:
            return "Connection refused";
        case httplib::Error::Read:
            return "Unable to read data from the transport connection.";
        case httplib::Error::Write:
            return "Unable to write data to the transport connection.";
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLLoadingCerts:
            return "The SSL connection could not be established.";
        case httplib::Error::SSLServerVerification:
            return "The remote certificate is invalid according to the validation procedure.";
        case httplib::Error::ConnectionTimeout:
            return HttpClient::TimeoutMessage;
        default:
            return "Error: " + httplib::to_string(error);
    }
}

}  // namespace

HttpResponse HttpClient::Get(std::string_view url, std::chrono::milliseconds timeout) {
    const Address address = Parse(url);
    std::uint16_t port = 0;
    std::vector<std::string> trusted;
    {
        ClientState& state = State();
        // The values are copied under the lock and the lock ends before the request, so a slow
        // server does not hold up MapHost or another Get.
        std::lock_guard lock(state.mutex);
        const auto it = state.hosts.find(address.host);
        if (it == state.hosts.end()) throw HttpError("No such host is known. (" + address.host + ")");
        port = it->second;
        trusted = state.trusted;
    }

    httplib::SSLClient client(address.host, port);
    // The socket goes to loopback, while the URL's host name is still the one checked against the
    // certificate.
    client.set_hostname_addr_map({{address.host, "127.0.0.1"}});
    client.enable_server_certificate_verification(true);
    client.set_ca_cert_store(TrustStore(trusted));
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
    client.set_keep_alive(false);

    const auto started = std::chrono::steady_clock::now();
    httplib::Result result = client.Get(address.pathAndQuery);
    if (!result) {
        // A read that ran into the limit is the request's time-out.
        if (std::chrono::steady_clock::now() - started >= timeout) throw HttpError(TimeoutMessage);
        throw HttpError(Describe(result.error()));
    }
    // An HTTP error status such as 404 or 503 still comes back as a response; HttpError is for
    // requests that got none.
    return HttpResponse{result->status, std::move(result->body)};
}

void HttpClient::MapHost(std::string host, std::uint16_t port) {
    ClientState& state = State();
    std::lock_guard lock(state.mutex);
    state.hosts[std::move(host)] = port;
}

void HttpClient::UnmapHost(const std::string& host) {
    ClientState& state = State();
    std::lock_guard lock(state.mutex);
    state.hosts.erase(host);
}

void HttpClient::TrustCertificate(std::string pem) {
    ClientState& state = State();
    std::lock_guard lock(state.mutex);
    state.trusted.push_back(std::move(pem));
}

void HttpClient::UntrustCertificate(const std::string& pem) {
    ClientState& state = State();
    std::lock_guard lock(state.mutex);
    // Removes every copy that equals the text exactly; TrustCertificate keeps duplicates, so one
    // call undoes several.
    std::erase(state.trusted, pem);
}

void HttpClient::Reset() {
    ClientState& state = State();
    std::lock_guard lock(state.mutex);
    state.hosts.clear();
    state.trusted.clear();
}

}  // namespace Platform::Http
