#include "screen/team/SystemTrust.h"

#include <mosquitto.h>

namespace telvane {

// libmosquitto checks the name itself against the host it connects to.
int TrustSystemCertificates(mosquitto* mosq, const std::string& /*host*/) {
    return mosquitto_int_option(mosq, MOSQ_OPT_TLS_USE_OS_CERTS, 1);
}

}  // namespace telvane
