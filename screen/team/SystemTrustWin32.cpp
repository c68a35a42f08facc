#include "screen/team/SystemTrust.h"

#include <windows.h>
#include <wincrypt.h>

#include <mosquitto.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace telvane {
namespace {

// Copies every certificate of Windows' ROOT store into `into`; how many it took.
int AddTrustedRoots(X509_STORE* into) {
    HCERTSTORE roots = CertOpenSystemStoreW(0, L"ROOT");
    if (roots == nullptr) return 0;
    int added = 0;
    for (PCCERT_CONTEXT entry = CertEnumCertificatesInStore(roots, nullptr); entry != nullptr;
         entry = CertEnumCertificatesInStore(roots, entry)) {
        const unsigned char* der = entry->pbCertEncoded;
        X509* certificate = d2i_X509(nullptr, &der, static_cast<long>(entry->cbCertEncoded));
        if (certificate == nullptr) continue;  // a form OpenSSL does not read: not trusted here
        if (X509_STORE_add_cert(into, certificate) == 1) ++added;
        X509_free(certificate);
    }
    CertCloseStore(roots, 0);
    return added;
}

}  // namespace

SSL_CTX* SystemTrustContext(const std::string& host) {
    if (host.empty()) return nullptr;
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    if (context == nullptr) return nullptr;
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    SSL_CTX_set_options(context, SSL_OP_NO_COMPRESSION);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    X509_VERIFY_PARAM* check = SSL_CTX_get0_param(context);
    X509_VERIFY_PARAM_set_hostflags(check, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    const bool named = X509_VERIFY_PARAM_set1_ip_asc(check, host.c_str()) == 1 ||
                       X509_VERIFY_PARAM_set1_host(check, host.c_str(), host.size()) == 1;
    if (!named || AddTrustedRoots(SSL_CTX_get_cert_store(context)) == 0) {
        SSL_CTX_free(context);
        return nullptr;
    }
    return context;
}

int TrustSystemCertificates(mosquitto* mosq, const std::string& host) {
    SSL_CTX* context = SystemTrustContext(host);
    if (context == nullptr) return MOSQ_ERR_TLS;
    // The context as it is: libmosquitto's defaults would want a CA file on top.
    int rc = mosquitto_int_option(mosq, MOSQ_OPT_SSL_CTX_WITH_DEFAULTS, 0);
    // libmosquitto takes a reference of its own.
    if (rc == MOSQ_ERR_SUCCESS) rc = mosquitto_void_option(mosq, MOSQ_OPT_SSL_CTX, context);
    SSL_CTX_free(context);
    return rc;
}

}  // namespace telvane
