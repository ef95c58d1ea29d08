// An HTTPS server on 127.0.0.1 for one test, with a self-signed certificate
// made when the test runs, and the PEM file a client trusts it through.
// Handlers run on the server's threads; everything stops with the object.
#pragma once

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace httpstest {

// Deleters that let unique_ptr own OpenSSL objects. When the constructor below throws partway, the
// members already made are still freed.
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
  void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// A self-signed certificate whose subject names are `altNames` (OpenSSL's
// form: "DNS:localhost,IP:127.0.0.1"), valid from now for a day.
struct Certificate {
  Key key;
  Cert cert;

  explicit Certificate(const std::string& altNames) : key(EVP_EC_gen("P-256")), cert(X509_new()) {
    if (!key || !cert) throw std::runtime_error("cannot make a key");
    // The field counts from zero, so 2 means X.509 version 3, the version that allows the
    // extensions added below.
    X509_set_version(cert.get(), 2);
    // The mask keeps 31 bits, so the number is never negative. Being random, it tells apart
    // certificates that all carry the same issuer name.
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), static_cast<long>(std::random_device{}() & 0x7fffffff));
    // Starts a minute in the past, so that a small difference between clocks does not make the
    // certificate not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    // Points into the certificate, which keeps ownership: the entry added next changes the subject
    // in place, and nothing is freed here.
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("shapewalk test"), -1,
                               -1, 0);
    // The issuer is set to the subject, which makes the certificate self-signed. It has to follow
    // the entry above, or the issuer would be set from an empty name.
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    // Clients check the host against the alternative names, and CA:TRUE lets the same certificate
    // stand as the authority in a client's trust file.
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, altNames}, std::pair{NID_basic_constraints,
                                                                                           std::string("critical,CA:TRUE")}}) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
      if (!ext) throw std::runtime_error("bad certificate extension " + value);
      X509_add_ext(cert.get(), ext, -1);
      // X509_add_ext puts a copy into the certificate, so this one still has to be freed.
      X509_EXTENSION_free(ext);
    }
    // Comes last because the signature covers all the fields and extensions set before it.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) throw std::runtime_error("cannot sign");
  }

  // Gives the certificate alone, without the private key. BIO_get_mem_data only points into the
  // BIO's buffer, so the text is copied into the string before the BIO is freed.
  std::string pem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert.get());
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    std::string out(data, static_cast<std::size_t>(n));
    BIO_free(bio);
    return out;
  }
};

class HttpsServer {
 public:
  explicit HttpsServer(const Certificate& c) : server_(c.cert.get(), c.key.get()) {
    if (!server_.is_valid()) throw std::runtime_error("the HTTPS server cannot start");
    // Binding happens here, before the thread starts, so the port is known and address() works
    // once the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the HTTPS server cannot bind");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Waits up to about 2 s for the thread to begin serving, so that a test's first request
    // normally finds it running.
    for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~HttpsServer() {
    // stop() makes listen_after_bind return, which lets the join end; the thread uses server_, so
    // it must be over before that member is destroyed.
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  // The thread holds `this`, so the object has to stay where it was made.
  HttpsServer(const HttpsServer&) = delete;
  HttpsServer& operator=(const HttpsServer&) = delete;

  httplib::SSLServer& routes() { return server_; }
  int port() const { return port_; }
  std::string address(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::SSLServer server_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace httpstest
