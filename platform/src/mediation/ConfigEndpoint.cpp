/*
 * Runs an HTTPS server on loopback, inside the process, that answers GET requests with scripted
 * replies. The constructor makes a self-signed certificate, binds a free port, starts the accept
 * thread and only then registers the host names and the certificate with HttpClient, so that
 * requests to those names arrive here. Each request for Path is journaled and takes the next
 * queued reply, or the default once the queue is empty. One mutex guards the queue, the default,
 * the request count and the stop flag, which the caller's threads and the server's workers share.
 */
#include "Platform/Mediation/ConfigEndpoint.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "Platform/Http/HttpClient.h"

namespace Platform::Mediation {

namespace {

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("Config endpoint certificate: ") + what);
}

void AddExtension(X509* cert, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Subject and issuer are the same certificate because it signs itself.
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    Check(extension != nullptr, "extension");
    // The certificate stores a copy, so the extension is still ours to free; -1 appends it after
    // those already there.
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// A fresh P-256 key and a self-signed certificate for the names and 127.0.0.1, valid for a day.
struct Certificate {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    std::string pem;

    explicit Certificate(const std::vector<std::string>& names) {
        key = EVP_EC_gen("P-256");
        Check(key != nullptr, "key");
        cert = X509_new();
        Check(cert != nullptr, "certificate");
        // The field counts from zero, so 2 means X.509 version 3, the version that allows the
        // extensions added below.
        X509_set_version(cert, 2);
        std::uint32_t serial = 0;
        RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial);
        // The mask keeps the serial within 31 bits, so it stays non-negative even where long has
        // 32 bits.
        ASN1_INTEGER_set(X509_get_serialNumber(cert), static_cast<long>(serial & 0x7FFFFFFF));
        // Starting an hour in the past tolerates a small clock difference between the two sides.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        // A subject of its own, so certificates of several endpoints never stand for one another.
        const std::string common = (names.empty() ? std::string("localhost") : names.front()) + " " + std::to_string(serial);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(common.c_str()),
                                   -1, -1, 0);
        X509_set_issuer_name(cert, name);
        std::string alt = "IP:127.0.0.1";
        for (const std::string& host : names) alt += ",DNS:" + host;
        AddExtension(cert, NID_subject_alt_name, alt);
        // The certificate is both the server's own and the root that HttpClient puts in its store,
        // hence CA:TRUE here and keyCertSign next to digitalSignature below.
        AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
        AddExtension(cert, NID_ext_key_usage, "serverAuth");
        // Signing comes last because the signature covers every field and extension set above.
        Check(X509_sign(cert, key, EVP_sha256()) > 0, "signature");

        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, cert);
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        // The data pointer refers to the BIO's own buffer, so the text must be copied before the
        // BIO is freed.
        pem.assign(data, static_cast<std::size_t>(size));
        BIO_free(bio);
    }
    ~Certificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    // The destructor frees both handles, so a copy would free them a second time.
    Certificate(const Certificate&) = delete;
    Certificate& operator=(const Certificate&) = delete;
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Decodes only a percent sign followed by two hex digits: %41 becomes A, while %4 or %zz
        // stays as written. A plus sign is left alone too.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// [[name, value], ...] in the order of the query text.
nlohmann::json DecodedQuery(std::string_view target) {
    nlohmann::json pairs = nlohmann::json::array();
    const std::size_t mark = target.find('?');
    if (mark == std::string_view::npos) return pairs;
    std::string_view query = target.substr(mark + 1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        const std::size_t eq = part.find('=');
        pairs.push_back({PercentDecode(part.substr(0, eq)),
                         eq == std::string_view::npos ? std::string() : PercentDecode(part.substr(eq + 1))});
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return pairs;
}

}  // namespace

struct ConfigEndpoint::Impl {
    // Declaration order matters: the certificate is built from hostNames and the server from the
    // certificate, and members are initialized in this order whatever the constructor's list says.
    std::vector<std::string> hostNames;
    Certificate certificate;
    httplib::SSLServer server;
    std::thread thread;
    std::uint16_t port = 0;
    Platform::Journal journal{"config-endpoint"};

    mutable std::mutex mutex;
    std::condition_variable stopped;
    // Set once by Stop and never cleared, so an endpoint cannot be started again.
    bool stopping = false;
    std::deque<EndpointReply> queue;
    EndpointReply fallback = EndpointReply::WithStatus(503);
    std::size_t requests = 0;

    explicit Impl(std::vector<std::string> names)
        : hostNames(std::move(names)), certificate(hostNames), server(certificate.cert, certificate.key) {}

    // Counts the request and takes its reply under one lock, so two workers cannot receive the
    // same queued entry. The default is copied, not consumed.
    EndpointReply Next() {
        std::lock_guard lock(mutex);
        ++requests;
        if (queue.empty()) return fallback;
        EndpointReply reply = std::move(queue.front());
        queue.pop_front();
        return reply;
    }

    void Answer(const httplib::Request& request, httplib::Response& response) {
        journal.Record("GET", {{"path", request.path}, {"query", DecodedQuery(request.target)}});
        const EndpointReply reply = Next();
        switch (reply.kind) {
            case EndpointReply::Kind::Document:
            case EndpointReply::Kind::Garbage:
                response.set_content(reply.body, "application/json");
                return;
            case EndpointReply::Kind::Status:
                response.status = reply.status;
                response.set_content(reply.body, "text/plain");
                return;
            case EndpointReply::Kind::Cut: {
                // The full size is announced but only half is sent: for a body of 10 bytes the
                // client is promised 10 and gets 5, then the connection ends. The lambda holds its
                // own copy because it runs after this method has returned.
                const std::string half = reply.body.substr(0, reply.body.size() / 2);
                response.set_content_provider(reply.body.size(), "application/json",
                                              [half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                                  if (offset == 0) sink.write(half.data(), half.size());
                                                  return false;  // closes the connection short
                                              });
                return;
            }
            case EndpointReply::Kind::Delay: {
                std::unique_lock lock(mutex);
                // Waiting releases the mutex, so the other worker can still take replies. Stop
                // ends the wait early through the flag, and the predicate ignores spurious
                // wakeups.
                stopped.wait_for(lock, reply.delay, [this] { return stopping; });
                response.set_content(reply.body, "application/json");
                return;
            }
        }
    }
};

ConfigEndpoint::ConfigEndpoint(std::vector<std::string> hostNames) : impl_(std::make_unique<Impl>(std::move(hostNames))) {
    Impl& impl = *impl_;
    Check(impl.server.is_valid(), "server");
    // Bounded: two workers, short socket limits, loopback only.
    impl.server.new_task_queue = [] { return new httplib::ThreadPool(2); };
    impl.server.set_read_timeout(std::chrono::seconds(5));
    impl.server.set_write_timeout(std::chrono::seconds(5));
    // One request per connection, so an idle client does not keep one of the two workers busy.
    impl.server.set_keep_alive_max_count(1);
    impl.server.Get(".*", [&impl](const httplib::Request& request, httplib::Response& response) {
        if (request.path != Path) {
            // Other paths are journaled but neither counted in Requests nor given a queued reply.
            impl.journal.Record("GET", {{"path", request.path}, {"query", DecodedQuery(request.target)}});
            response.status = 404;
            return;
        }
        impl.Answer(request, response);
    });
    // Binding happens before the thread starts, so the port is known here and a failure is thrown
    // to the caller.
    const int port = impl.server.bind_to_any_port("127.0.0.1");
    Check(port > 0, "bind");
    impl.port = static_cast<std::uint16_t>(port);
    impl.thread = std::thread([&impl] { impl.server.listen_after_bind(); });
    // A stop before the accept loop runs would be lost: wait (bounded) until it does.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!impl.server.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    for (const std::string& host : impl.hostNames) Platform::Http::HttpClient::MapHost(host, impl.port);
    Platform::Http::HttpClient::TrustCertificate(impl.certificate.pem);
}

ConfigEndpoint::~ConfigEndpoint() {
    // The server stops first, so no handler is running when the members are destroyed. Stop alone
    // leaves the names mapped and the certificate registered.
    Stop();
    for (const std::string& host : impl_->hostNames) Platform::Http::HttpClient::UnmapHost(host);
    Platform::Http::HttpClient::UntrustCertificate(impl_->certificate.pem);
}

void ConfigEndpoint::Stop() {
    Impl& impl = *impl_;
    {
        // The flag changes under the mutex so that a delayed reply cannot miss it between its
        // check and its sleep. The lock must end before the join, because handlers need it to
        // finish. Later calls return at once.
        std::lock_guard lock(impl.mutex);
        if (impl.stopping) return;
        impl.stopping = true;
    }
    impl.stopped.notify_all();
    impl.server.stop();
    if (impl.thread.joinable()) impl.thread.join();
}

std::uint16_t ConfigEndpoint::Port() const noexcept {
    return impl_->port;
}

std::string ConfigEndpoint::Domain() const {
    return impl_->hostNames.empty() ? std::string("localhost") : impl_->hostNames.front();
}

const std::string& ConfigEndpoint::CertificatePem() const noexcept {
    return impl_->certificate.pem;
}

void ConfigEndpoint::SetDefaultReply(EndpointReply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->fallback = std::move(reply);
}

// Each entry serves one request, in order: with A and B queued and D as default, four requests get
// A, B, D, D.
void ConfigEndpoint::Enqueue(EndpointReply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->queue.push_back(std::move(reply));
}

std::size_t ConfigEndpoint::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

Platform::Journal& ConfigEndpoint::Journal() noexcept {
    return impl_->journal;
}

}  // namespace Platform::Mediation
