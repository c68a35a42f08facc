// The TLS context a Windows link uses when no CA file is set: the peer always verified,
// its chain judged by Windows (Wine's CryptoAPI here) with the intermediates the server
// sends, and the broker's name or address checked against its certificate. Each case is
// a whole handshake in memory against a server of certificates made for this run, under
// a root put among the current user's trusted roots for this program only.
#include "screen/team/SystemTrust.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <wincrypt.h>

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <memory>
#include <string>
#include <vector>

namespace telvane {
namespace {

struct ContextFree {
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};
using Context = std::unique_ptr<SSL_CTX, ContextFree>;
struct SslFree {
    void operator()(SSL* ssl) const { SSL_free(ssl); }
};
using Ssl = std::unique_ptr<SSL, SslFree>;
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Certificate = std::unique_ptr<X509, CertificateFree>;

// A certificate and its key.
struct Identity {
    Key key;
    Certificate certificate;
};

// `subject`'s certificate for a fresh key, signed by `issuer` (itself when null), with
// the extensions given as OpenSSL's configuration lines, by extension.
Identity Issue(const char* subject, const Identity* issuer, const std::vector<std::pair<int, const char*>>& extensions) {
    Identity made{Key(EVP_EC_gen("P-256")), Certificate(X509_new())};
    X509* certificate = made.certificate.get();
    X509_set_version(certificate, 2);
    static long serial = 1;
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(subject), -1, -1, 0);
    X509* signer = issuer != nullptr ? issuer->certificate.get() : certificate;
    X509_set_issuer_name(certificate, X509_get_subject_name(signer));
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_set_pubkey(certificate, made.key.get());
    X509V3_CTX settings;
    X509V3_set_ctx(&settings, signer, certificate, nullptr, nullptr, 0);
    for (const auto& [nid, value] : extensions) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &settings, nid, value);
        X509_add_ext(certificate, extension, -1);
        X509_EXTENSION_free(extension);
    }
    X509_sign(certificate, issuer != nullptr ? issuer->key.get() : made.key.get(), EVP_sha256());
    return made;
}

Identity Authority(const char* subject, const Identity* issuer) {
    return Issue(subject, issuer, {{NID_basic_constraints, "critical,CA:TRUE"}, {NID_key_usage, "critical,keyCertSign,cRLSign"}});
}

Identity Server(const Identity& issuer, const char* names) {
    return Issue("Telvane test broker", &issuer,
                 {{NID_basic_constraints, "CA:FALSE"}, {NID_ext_key_usage, "serverAuth"}, {NID_subject_alt_name, names}});
}

// Puts `root` among the current user's trusted roots, or takes it out; true when done.
bool EditTrustedRoots(X509* root, bool trust) {
    unsigned char* der = nullptr;
    const int size = i2d_X509(root, &der);
    // The registry store: Wine forgets a deletion made through the system store over it.
    HCERTSTORE roots = CertOpenStore(CERT_STORE_PROV_SYSTEM_REGISTRY_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root");
    bool done = false;
    if (roots != nullptr && size > 0) {
        PCCERT_CONTEXT held = nullptr;
        CertAddEncodedCertificateToStore(roots, X509_ASN_ENCODING, der, static_cast<DWORD>(size), CERT_STORE_ADD_REPLACE_EXISTING,
                                         &held);
        done = held != nullptr && (trust ? (CertFreeCertificateContext(held), true) : CertDeleteCertificateFromStore(held) != FALSE);
    }
    if (roots != nullptr) CertCloseStore(roots, 0);
    OPENSSL_free(der);
    return done;
}

// The handshake of a client on SystemTrustContext(`host`) with a server showing `leaf`
// and `sent` (its chain, without the root): the client's verify result, or -1 when the
// handshake failed another way; X509_V_OK once it is through.
long HandshakeVerdict(const std::string& host, const Identity& leaf, const std::vector<const Identity*>& sent) {
    const Context client(SystemTrustContext(host));
    const Context server(SSL_CTX_new(TLS_server_method()));
    if (!client || !server) return -1;
    SSL_CTX_use_certificate(server.get(), leaf.certificate.get());
    SSL_CTX_use_PrivateKey(server.get(), leaf.key.get());
    for (const Identity* above : sent) SSL_CTX_add1_chain_cert(server.get(), above->certificate.get());
    const Ssl connecting(SSL_new(client.get()));
    const Ssl accepting(SSL_new(server.get()));
    BIO* clientSide = nullptr;
    BIO* serverSide = nullptr;
    BIO_new_bio_pair(&clientSide, 0, &serverSide, 0);
    SSL_set_bio(connecting.get(), clientSide, clientSide);
    SSL_set_bio(accepting.get(), serverSide, serverSide);
    SSL_set_connect_state(connecting.get());
    SSL_set_accept_state(accepting.get());
    bool clientDone = false;
    bool serverDone = false;
    for (int turn = 0; turn < 20 && !(clientDone && serverDone); ++turn) {
        for (auto [ssl, done] : {std::pair{connecting.get(), &clientDone}, std::pair{accepting.get(), &serverDone}}) {
            if (*done) continue;
            const int rc = SSL_do_handshake(ssl);
            if (rc == 1) {
                *done = true;
                continue;
            }
            const int error = SSL_get_error(ssl, rc);
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
                const long verdict = SSL_get_verify_result(connecting.get());
                return verdict != X509_V_OK ? verdict : -1;
            }
        }
    }
    return clientDone ? SSL_get_verify_result(connecting.get()) : -1;
}

class SystemTrust : public ::testing::Test {
protected:
    // Trusted before the program's first chain: Wine's chain engine reads the roots once.
    static void SetUpTestSuite() {
        root_ = new Identity(Authority("Telvane test root", nullptr));
        trusted_ = EditTrustedRoots(root_->certificate.get(), true);
    }
    static void TearDownTestSuite() {
        EXPECT_TRUE(EditTrustedRoots(root_->certificate.get(), false));
        delete root_;
    }
    void SetUp() override { ASSERT_TRUE(trusted_) << "the test root could not be trusted"; }

    static Identity* root_;
    static bool trusted_;
};
Identity* SystemTrust::root_ = nullptr;
bool SystemTrust::trusted_ = false;

TEST_F(SystemTrust, WindowsJudgesTheChainTheBrokerSendsAndItsNameOrAddress) {
    // Only the root is among Windows' roots: the intermediate comes from the server.
    const Identity intermediate = Authority("Telvane test intermediate", root_);
    const Identity broker = Server(intermediate, "DNS:broker.telvane.test,IP:127.0.0.1,IP:::1");
    const Identity wildcard = Server(intermediate, "DNS:*.telvane.test");
    const Identity untrustedRoot = Authority("Telvane root nobody trusts", nullptr);
    const Identity stranger = Server(untrustedRoot, "DNS:broker.telvane.test,IP:127.0.0.1");
    struct Case {
        const char* what;
        std::string host;
        const Identity& leaf;
        std::vector<const Identity*> sent;
        long verdict;
        long orVerdict = -1;  // another name Wine may give the same refusal
    };
    const Case cases[] = {
        {"its name", "broker.telvane.test", broker, {&intermediate}, X509_V_OK},
        {"its name in other letters", "Broker.Telvane.Test", broker, {&intermediate}, X509_V_OK},
        {"its address", "127.0.0.1", broker, {&intermediate}, X509_V_OK},
        {"its IPv6 address", "::1", broker, {&intermediate}, X509_V_OK},
        {"another host's name", "other.telvane.test", broker, {&intermediate}, X509_V_ERR_HOSTNAME_MISMATCH},
        {"a name under its name", "mqtt.broker.telvane.test", broker, {&intermediate}, X509_V_ERR_HOSTNAME_MISMATCH},
        {"a wildcard over its name", "broker.telvane.test", wildcard, {&intermediate}, X509_V_OK},
        {"a wildcard one label short", "mqtt.broker.telvane.test", wildcard, {&intermediate}, X509_V_ERR_HOSTNAME_MISMATCH},
        {"another address", "127.0.0.2", broker, {&intermediate}, X509_V_ERR_IP_ADDRESS_MISMATCH},
        {"no intermediate sent", "broker.telvane.test", broker, {}, X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY},
        {"a root Windows does not trust", "broker.telvane.test", stranger, {}, X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY},
        {"a root Windows does not trust, by address", "127.0.0.1", stranger, {}, X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY},
        // Refused as untrusted; a freshly made Wine prefix's chain engine gives it as rejected.
        {"a root Windows does not trust, sent along", "broker.telvane.test", stranger, {&untrustedRoot},
         X509_V_ERR_CERT_UNTRUSTED, X509_V_ERR_CERT_REJECTED},
    };
    for (const Case& c : cases) {
        const long verdict = HandshakeVerdict(c.host, c.leaf, c.sent);
        EXPECT_TRUE(verdict == c.verdict || verdict == c.orVerdict) << c.what << ": " << verdict;
    }
}

TEST_F(SystemTrust, VerifiesThePeerAndChecksTheBrokersNameOrAddress) {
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

TEST_F(SystemTrust, NoHostGivesNoContext) { EXPECT_EQ(SystemTrustContext(""), nullptr); }

}  // namespace
}  // namespace telvane
