// HTTPS against a local server with a certificate made for the test: the peer is checked, and trusted when
// its authority is given.
#include "platform/net/CurlHttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

// A self-signed certificate for 127.0.0.1 and its key, written as PEM files.
bool makeCertificate(const std::filesystem::path& certFile, const std::filesystem::path& keyFile) {
    // One key does both jobs: it is the certificate's public key and it signs the certificate,
    // which makes the certificate its own authority.
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    if (!key || !cert) return false;
    // The version field counts from zero, so 2 means X.509 version 3, the version that allows the
    // extensions added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from a minute ago to an hour ahead, so a start time rounded or read slightly late does
    // not make it "not yet valid".
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // A client connecting by address looks for an IP entry among the alternative names, so the
    // address is needed here besides the common name.
    for (const char* ext : {"IP:127.0.0.1"}) {
        X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, ext);
        X509_add_ext(cert, e, -1);
        // X509_add_ext stores its own copy, so the extension is still ours to free.
        X509_EXTENSION_free(e);
    }
    // Marks the certificate as an authority, so the same file can be handed to a client as the one
    // to trust.
    X509_EXTENSION* ca = X509V3_EXT_conf_nid(nullptr, &ctx, NID_basic_constraints, "critical,CA:TRUE");
    X509_add_ext(cert, ca, -1);
    X509_EXTENSION_free(ca);
    // Signing comes last because the signature covers all the fields and extensions set above.
    X509_sign(cert, key, EVP_sha256());
    FILE* c = std::fopen(certFile.c_str(), "w");
    FILE* k = std::fopen(keyFile.c_str(), "w");
    // The chain stops at the first failure, so neither writer is handed a null file. The key is
    // written without a passphrase, and the server can load it unattended.
    const bool ok = c && k && PEM_write_X509(c, cert) &&
                    PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    if (c) std::fclose(c);
    if (k) std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

// Gives each test its own certificate, key and running HTTPS server. A failed assertion in SetUp
// skips the test body, but TearDown still runs.
class Https : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's files.
        dir_ = std::filesystem::temp_directory_path() / ("volantis-https-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(makeCertificate(dir_ / "cert.pem", dir_ / "key.pem"));
        server_ =
            std::make_unique<httplib::SSLServer>((dir_ / "cert.pem").c_str(), (dir_ / "key.pem").c_str());
        ASSERT_TRUE(server_->is_valid());
        server_->Get("/time", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"datetime":"2020-03-01T12:00:00+00:00"})", "application/json");
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    void TearDown() override {
        // Both checks are for a SetUp that stopped early, when there may be no server or no
        // started thread.
        if (server_) server_->stop();
        if (thread_.joinable()) thread_.join();
        std::filesystem::remove_all(dir_);
    }
    // Polls for about 5 seconds at most (500 rounds of 10 ms) and returns a copy of the result,
    // which stays valid after the request is released.
    engine::HttpResult get(engine::CurlHttpClient& client) {
        auto request = client.get("https://127.0.0.1:" + std::to_string(port_) + "/time", 5.0f);
        for (int i = 0; i < 500 && !request->isDone(); ++i) {
            client.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(request->isDone());
        return request->result();
    }

    std::filesystem::path dir_;
    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(Https, AServerWhoseCertificateIsNotTrustedIsRefused) {
    engine::CurlHttpClient client;
    // This client was given no authority, so the self-signed certificate fails the check and no
    // page is delivered.
    const engine::HttpResult r = get(client);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("SSL"), std::string::npos) << r.error;
}

TEST_F(Https, ATrustedServerAnswers) {
    // The server's own certificate serves as the authority file, since it signed itself.
    engine::CurlHttpClient client((dir_ / "cert.pem").string());
    const engine::HttpResult r = get(client);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, R"({"datetime":"2020-03-01T12:00:00+00:00"})");
}

} // namespace
