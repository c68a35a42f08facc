#include "tests/support/OwnResources.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>

#include <stdexcept>

#include "shared/NamedMapping.h"

namespace telvane::testing {

std::uint16_t FreeLoopbackPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("no free port on 127.0.0.1");
    return probe.serverPort();
}

std::string UseOwnMappingName() {
    static int counter = 0;
    const std::string name =
        "TelvaneProcess-" + std::to_string(QCoreApplication::applicationPid()) + "-" + std::to_string(++counter);
    qputenv(kMappingNameVariable, QByteArray::fromStdString(name));
    return name;
}

}  // namespace telvane::testing
