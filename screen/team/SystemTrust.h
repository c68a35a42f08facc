// TLS to a broker whose certificate an authority the system trusts has signed (no CA
// file set). Linux: OpenSSL's default paths, Debian's /etc/ssl/certs. Windows: OpenSSL
// has no store of its own there, and Windows' own store holds only part of the roots it
// trusts (it fetches the others when a chain first needs one), so a TLS context of the
// link's hands the broker's chain to Windows to judge, through CryptoAPI.
#pragma once

#include <string>

struct mosquitto;
struct ssl_ctx_st;

namespace telvane {

// Has `mosq` check the broker's certificate chain against the system's trusted
// authorities and its name against `host`. A libmosquitto error code.
int TrustSystemCertificates(mosquitto* mosq, const std::string& host);

#ifdef _WIN32
// The TLS context TrustSystemCertificates hands libmosquitto on Windows: TLS 1.2 or
// later, the peer's chain verified by Windows as a TLS server's, `host` (a name or an
// address) checked against its certificate. The caller frees it; null when `host` is
// empty.
ssl_ctx_st* SystemTrustContext(const std::string& host);
#endif

}  // namespace telvane
