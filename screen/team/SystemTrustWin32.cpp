#include "screen/team/SystemTrust.h"

// For the chain request's download timeout.
#define CERT_CHAIN_PARA_HAS_EXTRA_FIELDS
#include <windows.h>
#include <wincrypt.h>

#include <mosquitto.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <memory>
#include <string>

namespace telvane {
namespace {

struct StoreClose {
    void operator()(void* store) const { CertCloseStore(store, 0); }
};
using CertStore = std::unique_ptr<void, StoreClose>;

struct CertificateFree {
    void operator()(const CERT_CONTEXT* certificate) const { CertFreeCertificateContext(certificate); }
};
using Certificate = std::unique_ptr<const CERT_CONTEXT, CertificateFree>;

struct ChainFree {
    void operator()(const CERT_CHAIN_CONTEXT* chain) const { CertFreeCertificateChain(chain); }
};
using Chain = std::unique_ptr<const CERT_CHAIN_CONTEXT, ChainFree>;

// `certificate` put into `store`, as CryptoAPI holds it there; null when it cannot be.
Certificate AddTo(HCERTSTORE store, X509* certificate) {
    unsigned char* der = nullptr;
    const int size = i2d_X509(certificate, &der);
    PCCERT_CONTEXT added = nullptr;
    if (size > 0) {
        CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, der, static_cast<DWORD>(size),
                                         CERT_STORE_ADD_USE_EXISTING, &added);
    }
    OPENSSL_free(der);
    return Certificate(added);
}

std::wstring Utf16(const char* utf8) {
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, wide.data(), length);
    wide.resize(static_cast<std::size_t>(length) - 1);
    return wide;
}

// Windows' verdict on `leaf` as a TLS server's certificate, with the certificates the server
// sent beside it: the chain is built as for any Windows program, so a root that automatic
// root update has not brought in yet is fetched on the way. `name`, when given, is checked
// too. NO_ERROR when Windows trusts it; a step that fails is a refusal.
DWORD WindowsVerdict(X509* leaf, STACK_OF(X509)* sent, const wchar_t* name) {
    const CertStore peer(CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, CERT_STORE_CREATE_NEW_FLAG, nullptr));
    if (!peer) return static_cast<DWORD>(TRUST_E_FAIL);
    for (int i = 0; i < sk_X509_num(sent); ++i) AddTo(peer.get(), sk_X509_value(sent, i));
    const Certificate end = AddTo(peer.get(), leaf);
    if (!end) return static_cast<DWORD>(TRUST_E_FAIL);

    LPSTR serverAuth = const_cast<LPSTR>(szOID_PKIX_KP_SERVER_AUTH);
    CERT_CHAIN_PARA request{};
    request.cbSize = sizeof request;
    request.RequestedUsage.dwType = USAGE_MATCH_TYPE_AND;
    request.RequestedUsage.Usage.cUsageIdentifier = 1;
    request.RequestedUsage.Usage.rgpszUsageIdentifier = &serverAuth;
    // A root or intermediate fetched on the way holds the link's thread, and so a Stop,
    // for at most this long each; Windows' own default is 15 s.
    request.dwUrlRetrievalTimeout = 4000;
    PCCERT_CHAIN_CONTEXT built = nullptr;
    // The default engine of the current user: its roots, its cache, its root update.
    if (!CertGetCertificateChain(nullptr, end.get(), nullptr, peer.get(), &request, 0, nullptr, &built)) {
        return static_cast<DWORD>(TRUST_E_FAIL);
    }
    const Chain chain(built);

    HTTPSPolicyCallbackData server{};
    server.cbStruct = sizeof server;
    server.dwAuthType = AUTHTYPE_SERVER;
    server.pwszServerName = const_cast<wchar_t*>(name);
    CERT_CHAIN_POLICY_PARA policy{};
    policy.cbSize = sizeof policy;
    policy.pvExtraPolicyPara = &server;
    CERT_CHAIN_POLICY_STATUS status{};
    status.cbSize = sizeof status;
    if (!CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain.get(), &policy, &status)) {
        return static_cast<DWORD>(TRUST_E_FAIL);
    }
    if (status.dwError != NO_ERROR) return status.dwError;
    // Windows' policy refuses a chain that stops short of a root; Wine's lets it through.
    const DWORD faults = chain->TrustStatus.dwErrorStatus & ~static_cast<DWORD>(CERT_TRUST_IS_NOT_TIME_NESTED);
    if (faults & CERT_TRUST_IS_PARTIAL_CHAIN) return static_cast<DWORD>(CERT_E_CHAINING);
    return faults == CERT_TRUST_NO_ERROR ? NO_ERROR : static_cast<DWORD>(TRUST_E_FAIL);
}

// Windows' reason as OpenSSL's, for the alert the broker gets and SSL_get_verify_result.
int VerifyErrorOf(DWORD verdict) {
    switch (verdict) {
    case static_cast<DWORD>(CERT_E_CN_NO_MATCH): return X509_V_ERR_HOSTNAME_MISMATCH;
    case static_cast<DWORD>(CERT_E_UNTRUSTEDROOT): return X509_V_ERR_CERT_UNTRUSTED;
    case static_cast<DWORD>(CERT_E_CHAINING): return X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY;
    case static_cast<DWORD>(CERT_E_EXPIRED): return X509_V_ERR_CERT_HAS_EXPIRED;
    default: return X509_V_ERR_CERT_REJECTED;
    }
}

int Refuse(X509_STORE_CTX* check, int error) {
    X509_STORE_CTX_set_error(check, error);
    return 0;
}

// OpenSSL's whole check of the broker's certificate, replaced: Windows judges the chain,
// as the store OpenSSL would search lacks the roots Windows fetches only when a chain
// needs them. A name goes to Windows' own check with the chain; an address is checked
// here, as Wine's version of that check matches DNS names only. libmosquitto checks
// nothing itself on a context it is handed.
int VerifyThroughWindows(X509_STORE_CTX* check, void* /*unused*/) {
    X509* leaf = X509_STORE_CTX_get0_cert(check);
    if (leaf == nullptr) return Refuse(check, X509_V_ERR_CERT_REJECTED);
    X509_VERIFY_PARAM* wanted = X509_STORE_CTX_get0_param(check);
    std::wstring name;
    if (const char* host = X509_VERIFY_PARAM_get0_host(wanted, 0); host != nullptr) {
        name = Utf16(host);
        if (name.empty()) return Refuse(check, X509_V_ERR_HOSTNAME_MISMATCH);
    } else {
        char* address = X509_VERIFY_PARAM_get1_ip_asc(wanted);
        const bool held = address != nullptr && X509_check_ip_asc(leaf, address, 0) == 1;
        OPENSSL_free(address);
        if (!held) return Refuse(check, X509_V_ERR_IP_ADDRESS_MISMATCH);
    }
    const DWORD verdict =
        WindowsVerdict(leaf, X509_STORE_CTX_get0_untrusted(check), name.empty() ? nullptr : name.c_str());
    return verdict == NO_ERROR ? 1 : Refuse(check, VerifyErrorOf(verdict));
}

}  // namespace

SSL_CTX* SystemTrustContext(const std::string& host) {
    if (host.empty()) return nullptr;
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    if (context == nullptr) return nullptr;
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    SSL_CTX_set_options(context, SSL_OP_NO_COMPRESSION);
    // A certificate Windows refuses ends the handshake.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_cert_verify_callback(context, &VerifyThroughWindows, nullptr);
    // The broker's name or address, where VerifyThroughWindows reads it from each connection.
    X509_VERIFY_PARAM* check = SSL_CTX_get0_param(context);
    const bool named = X509_VERIFY_PARAM_set1_ip_asc(check, host.c_str()) == 1 ||
                       X509_VERIFY_PARAM_set1_host(check, host.c_str(), host.size()) == 1;
    if (!named) {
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
