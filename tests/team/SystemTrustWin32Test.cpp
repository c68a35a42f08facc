// The TLS context a Windows link uses when no CA file is set: every root Windows trusts
// (Wine's ROOT store here, which Wine fills from Debian's certificates), the peer always
// verified, and the broker's name or address checked against its certificate.
#include "screen/team/SystemTrust.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <wincrypt.h>

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <memory>
#include <string>

namespace telvane {
namespace {

struct ContextFree {
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};
using Context = std::unique_ptr<SSL_CTX, ContextFree>;

// Whether `store` holds the certificate of DER bytes `der`.
bool Holds(X509_STORE* store, const BYTE* der, DWORD size) {
    X509* wanted = d2i_X509(nullptr, &der, static_cast<long>(size));
    if (wanted == nullptr) return true;  // unreadable by OpenSSL: left out on purpose
    bool found = false;
    STACK_OF(X509_OBJECT)* objects = X509_STORE_get0_objects(store);
    for (int i = 0; i < sk_X509_OBJECT_num(objects) && !found; ++i) {
        X509* held = X509_OBJECT_get0_X509(sk_X509_OBJECT_value(objects, i));
        found = held != nullptr && X509_cmp(held, wanted) == 0;
    }
    X509_free(wanted);
    return found;
}

TEST(SystemTrust, HoldsEveryRootWindowsTrusts) {
    const Context context(SystemTrustContext("broker.example.org"));
    ASSERT_TRUE(context);
    X509_STORE* store = SSL_CTX_get_cert_store(context.get());
    HCERTSTORE roots = CertOpenSystemStoreW(0, L"ROOT");
    ASSERT_NE(roots, nullptr);
    int checked = 0;
    for (PCCERT_CONTEXT entry = CertEnumCertificatesInStore(roots, nullptr); entry != nullptr;
         entry = CertEnumCertificatesInStore(roots, entry), ++checked) {
        EXPECT_TRUE(Holds(store, entry->pbCertEncoded, entry->cbCertEncoded)) << "root " << checked;
    }
    CertCloseStore(roots, 0);
    EXPECT_GT(checked, 0) << "Windows trusts no root here";
}

TEST(SystemTrust, VerifiesThePeerAndChecksTheBrokersNameOrAddress) {
    struct Case {
        std::string host;
        bool address;
    };
    for (const Case& c : {Case{"broker.example.org", false}, Case{"127.0.0.1", true}, Case{"::1", true}}) {
        SCOPED_TRACE(c.host);
        const Context context(SystemTrustContext(c.host));
        ASSERT_TRUE(context);
        EXPECT_EQ(SSL_CTX_get_verify_mode(context.get()), SSL_VERIFY_PEER);
        EXPECT_GE(SSL_CTX_get_min_proto_version(context.get()), TLS1_2_VERSION);
        X509_VERIFY_PARAM* check = SSL_CTX_get0_param(context.get());
        if (c.address) {
            char* address = X509_VERIFY_PARAM_get1_ip_asc(check);
            ASSERT_NE(address, nullptr);
            EXPECT_EQ(std::string(address), c.host == "::1" ? "0:0:0:0:0:0:0:1" : c.host);
            OPENSSL_free(address);
            EXPECT_EQ(X509_VERIFY_PARAM_get0_host(check, 0), nullptr);
        } else {
            const char* name = X509_VERIFY_PARAM_get0_host(check, 0);
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(std::string(name), c.host);
        }
    }
}

TEST(SystemTrust, NoHostGivesNoContext) { EXPECT_EQ(SystemTrustContext(""), nullptr); }

}  // namespace
}  // namespace telvane
