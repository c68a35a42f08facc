// Puts a certificate authority among the current user's trusted roots, or takes it out
// again: the Windows team drill's broker CA, so the panel without a CA file trusts it
// through Windows' own store. Run under Wine, in the build's prefix only (on Windows,
// adding a root asks the user first).
//   TrustedRootEdit add|remove CERTIFICATE.pem
#include <windows.h>
#include <wincrypt.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> DerOf(const char* pemFile) {
    std::ifstream in(pemFile, std::ios::binary);
    const std::string pem((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DWORD size = 0;
    if (pem.empty() || !CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr, nullptr)) {
        return {};
    }
    std::vector<BYTE> der(size);
    if (!CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr, nullptr)) return {};
    der.resize(size);
    return der;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string action = argc == 3 ? argv[1] : "";
    if (action != "add" && action != "remove") {
        std::fprintf(stderr, "usage: TrustedRootEdit add|remove CERTIFICATE.pem\n");
        return 2;
    }
    const std::vector<BYTE> der = DerOf(argv[2]);
    if (der.empty()) {
        std::fprintf(stderr, "TrustedRootEdit: no PEM certificate in %s\n", argv[2]);
        return 1;
    }
    // The user's own registry store of roots, not the system store over it: Wine forgets a
    // deletion made through that one when the store is closed.
    HCERTSTORE roots = CertOpenStore(CERT_STORE_PROV_SYSTEM_REGISTRY_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root");
    if (roots == nullptr) return 1;
    bool done = false;
    if (action == "add") {
        done = CertAddEncodedCertificateToStore(roots, X509_ASN_ENCODING, der.data(), static_cast<DWORD>(der.size()),
                                                CERT_STORE_ADD_REPLACE_EXISTING, nullptr) != FALSE;
    } else {
        PCCERT_CONTEXT wanted = CertCreateCertificateContext(X509_ASN_ENCODING, der.data(), static_cast<DWORD>(der.size()));
        PCCERT_CONTEXT held = wanted != nullptr ? CertFindCertificateInStore(roots, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, wanted, nullptr) : nullptr;
        done = held == nullptr || CertDeleteCertificateFromStore(held) != FALSE;  // deleting frees `held`
        if (wanted != nullptr) CertFreeCertificateContext(wanted);
    }
    CertCloseStore(roots, 0);
    if (!done) std::fprintf(stderr, "TrustedRootEdit: %s failed (%lu)\n", action.c_str(), GetLastError());
    return done ? 0 : 1;
}
