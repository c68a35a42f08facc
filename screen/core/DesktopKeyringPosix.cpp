#include "screen/core/DesktopKeyring.h"

#include <cstdlib>

#include "screen/core/SecretStore.h"

#include <libsecret/secret.h>

namespace telvane {

namespace {

// Each secret is found by the program's schema and its name, so other programs' items
// and the user's own never collide with ours.
const SecretSchema* TelvaneSchema() {
    static const SecretSchema schema = {
        "org.telvane.Secret",
        SECRET_SCHEMA_NONE,
        {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

struct ErrorHolder {
    GError* error = nullptr;
    ~ErrorHolder() {
        if (error != nullptr) g_error_free(error);
    }
};

}  // namespace

std::shared_ptr<DesktopKeyring> DesktopKeyring::Open() {
    // Only a bus the session names: asking GLib without one would start a bus of its own.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (bus == nullptr || *bus == '\0') return nullptr;
    ErrorHolder held;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &held.error);
    if (service == nullptr) return nullptr;
    g_object_unref(service);  // libsecret keeps its own reference for the calls below
    return std::make_shared<DesktopKeyring>();
}

std::optional<std::string> DesktopKeyring::Lookup(std::string_view name, SecretFault& why) const {
    const std::string key(name);
    ErrorHolder held;
    gchar* found = secret_password_lookup_sync(TelvaneSchema(), nullptr, &held.error, "name", key.c_str(), nullptr);
    if (found == nullptr) {
        why = held.error != nullptr ? SecretFault::Unreadable : SecretFault::Missing;
        return std::nullopt;
    }
    std::string secret(found);
    secret_password_free(found);
    return secret;
}

SecretFault DesktopKeyring::Store(std::string_view name, std::string_view secret) const {
    const std::string key(name);
    const std::string text(secret);
    const std::string label = "Telvane " + key;
    ErrorHolder held;
    const gboolean stored = secret_password_store_sync(TelvaneSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                       text.c_str(), nullptr, &held.error, "name", key.c_str(),
                                                       nullptr);
    return stored ? SecretFault::None : SecretFault::Unwritable;
}

SecretFault DesktopKeyring::Clear(std::string_view name) const {
    const std::string key(name);
    ErrorHolder held;
    const gboolean removed = secret_password_clear_sync(TelvaneSchema(), nullptr, &held.error, "name", key.c_str(),
                                                        nullptr);
    if (held.error != nullptr) return SecretFault::Unwritable;
    return removed ? SecretFault::None : SecretFault::Missing;
}

}  // namespace telvane
