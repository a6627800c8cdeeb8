/*
 * Sends HTTPS requests through the platform's client to a scripted endpoint and checks status,
 * body and error text. Replies are queued first and used up in order, one per request to the
 * config path. Creating an endpoint makes its domain known and its certificate trusted in the
 * client's static state. Reset drops both, and the failure test uses that to bring about one error
 * at a time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "Platform/Http/HttpClient.h"
#include "Platform/Mediation/ConfigEndpoint.h"

namespace {

using namespace std::chrono_literals;
using Platform::Http::HttpClient;
using Platform::Http::HttpError;
using Platform::Mediation::ConfigEndpoint;
using Platform::Mediation::EndpointReply;

class ConfigEndpointTest : public ::testing::Test {
protected:
    // Host mappings and trusted certificates would otherwise carry over into the next test.
    void TearDown() override { HttpClient::Reset(); }

    static std::string Url(const ConfigEndpoint& endpoint, const std::string& query = "a=1") {
        return "https://" + endpoint.Domain() + "/Api/getConfigList?" + query;
    }

    // Turns a failed request into its message. A request that succeeds gives "no error", so a
    // comparison with an expected message fails with readable text. Exceptions other than
    // HttpError pass through.
    static std::string ErrorOf(const std::string& url, std::chrono::milliseconds timeout = 5s) {
        try {
            HttpClient::Get(url, timeout);
        } catch (const HttpError& error) {
            return error.what();
        }
        return "no error";
    }
};

TEST_F(ConfigEndpointTest, AnswersEachScriptedReplyOverVerifiedTls) {
    ConfigEndpoint endpoint;
    endpoint.Enqueue(EndpointReply::Document(R"({"status":"ok"})"));
    endpoint.Enqueue(EndpointReply::WithStatus(500));
    endpoint.Enqueue(EndpointReply::Garbage());
    endpoint.Enqueue(EndpointReply::Cut(std::string(4000, 'x')));

    // The values hold an encoded slash, ampersand and brackets, so the query must be split before
    // it is decoded: %26 belongs to the brand and does not start a new pair. The trailing "e="
    // must survive as a key with an empty value.
    const auto ok = HttpClient::Get(Url(endpoint, "app_id=a%20b&ad_app_brand=Pixel%207%2FPro%20%28A%26B%29&e="), 5s);
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, R"({"status":"ok"})");
    EXPECT_EQ(HttpClient::Get(Url(endpoint), 5s).status, 500);
    EXPECT_EQ(HttpClient::Get(Url(endpoint), 5s).body, "\x01<html>not json");
    EXPECT_EQ(ErrorOf(Url(endpoint)), "Unable to read data from the transport connection.");
    // Nothing queued: the default reply.
    EXPECT_EQ(HttpClient::Get(Url(endpoint), 5s).status, 503);
    EXPECT_EQ(HttpClient::Get("https://" + endpoint.Domain() + "/other", 5s).status, 404);

    const auto entries = endpoint.Journal().Entries("GET");
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].args["path"], "/Api/getConfigList");
    // The explicit array matters: a plain list of pairs that start with strings would become a
    // JSON object, and the order of the parameters would no longer be compared.
    const nlohmann::json expected = nlohmann::json::array({{"app_id", "a b"}, {"ad_app_brand", "Pixel 7/Pro (A&B)"}, {"e", ""}});
    EXPECT_EQ(entries[0].args["query"], expected);
    // Four queued replies and one default make five. The 404 for the other path is in the journal
    // as the sixth entry but is not counted here.
    EXPECT_EQ(endpoint.Requests(), 5u);
}

TEST_F(ConfigEndpointTest, TimeOutRefusalUnknownHostAndUntrustedCertificateFail) {
    ConfigEndpoint endpoint;
    endpoint.Enqueue(EndpointReply::Delayed(3s, "{}"));
    EXPECT_EQ(ErrorOf(Url(endpoint), 150ms), HttpClient::TimeoutMessage);

    EXPECT_EQ(ErrorOf("https://elsewhere.example/Api/getConfigList"), "No such host is known. (elsewhere.example)");

    // A second endpoint whose certificate the client has forgotten.
    HttpClient::Reset();
    ConfigEndpoint other({"other.example"});
    HttpClient::Reset();
    // Restores the host mapping but not the trust in the certificate, so the request gets as far
    // as the TLS check and fails there, before the endpoint has seen a request.
    HttpClient::MapHost("other.example", other.Port());
    EXPECT_EQ(ErrorOf(Url(other)), "The remote certificate is invalid according to the validation procedure.");
    EXPECT_EQ(other.Requests(), 0u);

    // The resets above dropped this mapping too. Without it the error would be an unknown host,
    // not a refused connection.
    HttpClient::MapHost(endpoint.Domain(), endpoint.Port());
    endpoint.Stop();
    EXPECT_EQ(ErrorOf(Url(endpoint)), "Connection refused");
}

}  // namespace
