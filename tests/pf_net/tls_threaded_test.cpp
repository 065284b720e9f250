/*
 * Checks that HttpClient refuses an HTTPS server whose certificate no trusted issuer has signed.
 * UntrustedTlsServer makes a key and a certificate, serves one route on a loopback port from its
 * own thread, and takes all of it down again in its destructor. The test sends one request, steps
 * once and looks at what the callback stored.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <thread>

#include "net/HttpClient.h"
#include "support/PlatformFixture.h"

using namespace pf;

namespace {

// A loopback HTTPS server whose certificate nobody vouches for (self-signed,
// made fresh for the test). A client that verifies TLS must refuse it.
class UntrustedTlsServer {
public:
    UntrustedTlsServer() {
        key_ = EVP_EC_gen("P-256");
        cert_ = X509_new();
        // X.509 counts versions from zero, so 2 means version 3, the one that allows extensions.
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        // Valid from an hour ago until an hour ahead, so the dates give no reason to refuse it.
        X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer and subject are the same name and the certificate's own key signs it, which makes
        // it self-signed.
        X509_set_issuer_name(cert_, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert_, cert_, nullptr, nullptr, 0);
        // The address matches the host in url(), which leaves missing trust as the ground for
        // refusal. X509_add_ext stores a copy, so ext is freed here.
        if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
            X509_add_ext(cert_, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // The signature covers the fields set above, so signing comes last; a later change would
        // invalidate it.
        X509_sign(cert_, key_, EVP_sha256());
        server_ = std::make_unique<httplib::SSLServer>(cert_, key_);
        server_->Get("/ok",
                     [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~UntrustedTlsServer() {
        // The thread must have left listen_after_bind() before the server object is destroyed, and
        // the certificate and key go after the server.
        server_->stop();
        thread_.join();
        server_.reset();
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/ok"; }

private:
    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};

class TlsTest : public testsupport::PlatformFixture {};

TEST_F(TlsTest, UnverifiableCertificateFailsTheRequest) {
    UntrustedTlsServer server;
    int calls = 0;
    // The start values differ from the expected ones, so a callback that leaves them alone can't
    // pass.
    bool succeeded = true;
    long code = 0;
    std::string body = "unset", error;
    HttpRequest* req = HttpRequest::create();
    req->setUrl(server.url());
    req->setCallback([&](HttpClient*, HttpResponse* r) {
        ++calls;
        succeeded = r->succeeded();
        code = r->code();
        body = r->body();
        error = r->error();
    });
    HttpClient::getInstance().setConnectTimeout(5);
    HttpClient::getInstance().setReadTimeout(5);
    HttpClient::getInstance().send(req);
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(body, "");
    // Tells a refused certificate from a time-out or a refused connection, which would also give
    // -1.
    EXPECT_NE(error.find("SSL"), std::string::npos) << error;
}

}  // namespace
