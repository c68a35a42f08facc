#include "tests/team/MosquittoBroker.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace telvane::testing {
namespace {

using namespace std::chrono_literals;

// The certificates of every broker of this test program, made once.
struct Certificates {
    TempDir dir;
    std::filesystem::path ca = dir / "ca.crt";
    std::filesystem::path serverCert = dir / "server.crt";
    std::filesystem::path serverKey = dir / "server.key";
    std::filesystem::path otherCa = dir / "other-ca.crt";
    bool made = false;

    Certificates() {
        const auto d = [this](const char* name) { return (dir / name).string(); };
        std::ofstream(dir / "san.ext") << "subjectAltName=IP:127.0.0.1,DNS:localhost\n";
        made = RunToEnd("/usr/bin/openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", d("ca.key"), "-out",
                                             ca.string(), "-days", "2", "-subj", "/CN=Telvane test CA"}) &&
               RunToEnd("/usr/bin/openssl", {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", serverKey.string(), "-out",
                                             d("server.csr"), "-subj", "/CN=127.0.0.1"}) &&
               RunToEnd("/usr/bin/openssl", {"x509", "-req", "-in", d("server.csr"), "-CA", ca.string(), "-CAkey", d("ca.key"),
                                             "-CAcreateserial", "-out", serverCert.string(), "-days", "2", "-extfile", d("san.ext")}) &&
               RunToEnd("/usr/bin/openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", d("other-ca.key"), "-out",
                                             otherCa.string(), "-days", "2", "-subj", "/CN=Another CA"});
    }
};

const Certificates& TheCertificates() {
    static const Certificates certificates;
    return certificates;
}

std::uint16_t FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    std::uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

bool Listens(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

}  // namespace

bool RunToEnd(const std::filesystem::path& program, const std::vector<std::string>& args) {
    ChildProcess child(program, args);
    ChildEnd end;
    return child.started() && child.WaitFor(60s, end) && end.Exited && end.Code == 0;
}

MosquittoBroker::MosquittoBroker() : port_(FreePort()) {
    const Certificates& certificates = TheCertificates();
    const std::filesystem::path passwords = dir_ / "passwd";
    bool first = true;
    for (const char* user : {"car1", "watcher", "intruder", "fleet"}) {
        std::vector<std::string> args;
        if (first) args.push_back("-c");
        args.insert(args.end(), {"-b", passwords.string(), user, std::string(user) + "-pass"});
        RunToEnd("/usr/bin/mosquitto_passwd", args);
        first = false;
    }
    std::ofstream(dir_ / "acl") << "user car1\ntopic write telvane/v1/Blue/car1/#\ntopic read telvane/v1/Blue/#\n\n"
                                   "user watcher\ntopic read telvane/v1/Blue/#\n\n"
                                   "user intruder\ntopic write telvane/v1/Blue/#\n\n"
                                   "user fleet\ntopic write telvane/v1/Blue/#\ntopic read $SYS/broker/bytes/#\n";
    // A broker started as root would change to the user "mosquitto", who may not read
    // this folder; it keeps the user it is given here.
    const passwd* self = ::getpwuid(::geteuid());
    std::ofstream(dir_ / "mosquitto.conf")
        << "user " << (self != nullptr ? self->pw_name : "root") << "\n"
        << "per_listener_settings false\nallow_anonymous false\n"
        // As a team's broker should: sessions and retained states kept through a restart.
        << "persistence true\npersistence_location " << dir_.path().string() << "/\nautosave_interval 1\n"
        << "password_file " << passwords.string() << "\nacl_file " << (dir_ / "acl").string() << "\n"
        << "listener " << port_ << " 127.0.0.1\n"
        << "cafile " << certificates.ca.string() << "\ncertfile " << certificates.serverCert.string()
        << "\nkeyfile " << certificates.serverKey.string() << "\n"
        << "sys_interval 1\n"  // the byte counts, for the bench, every second
        << "log_dest stderr\nlog_type error\nlog_type warning\n";
}

bool MosquittoBroker::Start() {
    if (!TheCertificates().made || port_ == 0) return false;
    if (!process_.Start("/usr/sbin/mosquitto", {"-c", (dir_ / "mosquitto.conf").string()})) return false;
    for (int i = 0; i < 500; ++i) {
        if (Listens(port_)) return true;
        if (!process_.running()) return false;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

void MosquittoBroker::Kill() { process_.Kill(); }

MqttOptions MosquittoBroker::OptionsFor(const std::string& user) const {
    MqttOptions options;
    options.host = "127.0.0.1";
    options.port = port_;
    options.tls = true;
    options.caFile = TheCertificates().ca.string();
    options.username = user;
    options.password = user + "-pass";
    options.keepAliveSeconds = 5;  // the least the library takes
    return options;
}

std::filesystem::path MosquittoBroker::otherCa() const { return TheCertificates().otherCa; }

}  // namespace telvane::testing
