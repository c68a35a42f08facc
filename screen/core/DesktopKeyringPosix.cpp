#include "screen/core/DesktopKeyring.h"

#include <dlfcn.h>

#include <cstdlib>

#include "screen/core/SecretStore.h"

#include <libsecret/secret.h>

namespace telvane {

// The calls the keyring makes, found in libsecret (and the GLib it brings) once loaded.
struct LibsecretCalls {
    decltype(&secret_service_get_sync) getService = nullptr;
    decltype(&secret_password_lookup_sync) lookup = nullptr;
    decltype(&secret_password_store_sync) store = nullptr;
    decltype(&secret_password_clear_sync) clear = nullptr;
    decltype(&secret_password_free) freePassword = nullptr;
    decltype(&g_object_unref) unref = nullptr;
    decltype(&g_error_free) freeError = nullptr;
};

namespace {

template <class Call>
bool Find(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(::dlsym(library, name));
    return call != nullptr;
}

// Loaded once and kept for the program's life; nothing when it is not installed.
const LibsecretCalls* Libsecret() {
    static const std::optional<LibsecretCalls> loaded = []() -> std::optional<LibsecretCalls> {
        void* library = ::dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return std::nullopt;
        LibsecretCalls c;
        if (Find(library, "secret_service_get_sync", c.getService) && Find(library, "secret_password_lookup_sync", c.lookup) &&
            Find(library, "secret_password_store_sync", c.store) && Find(library, "secret_password_clear_sync", c.clear) &&
            Find(library, "secret_password_free", c.freePassword) && Find(library, "g_object_unref", c.unref) &&
            Find(library, "g_error_free", c.freeError)) {
            return c;
        }
        return std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}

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
    explicit ErrorHolder(const LibsecretCalls& calls) : calls(calls) {}
    ~ErrorHolder() {
        if (error != nullptr) calls.freeError(error);
    }
    const LibsecretCalls& calls;
    GError* error = nullptr;
};

}  // namespace

std::shared_ptr<DesktopKeyring> DesktopKeyring::Open() {
    // Only a bus the session names: asking GLib without one would start a bus of its own.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (bus == nullptr || *bus == '\0') return nullptr;
    const LibsecretCalls* calls = Libsecret();
    if (calls == nullptr) return nullptr;
    ErrorHolder held(*calls);
    SecretService* service = calls->getService(SECRET_SERVICE_OPEN_SESSION, nullptr, &held.error);
    if (service == nullptr) return nullptr;
    calls->unref(service);  // libsecret keeps its own reference for the calls below
    return std::make_shared<DesktopKeyring>(*calls);
}

std::optional<std::string> DesktopKeyring::Lookup(std::string_view name, SecretFault& why) const {
    const std::string key(name);
    ErrorHolder held(calls_);
    gchar* found = calls_.lookup(TelvaneSchema(), nullptr, &held.error, "name", key.c_str(), nullptr);
    if (found == nullptr) {
        why = held.error != nullptr ? SecretFault::Unreadable : SecretFault::Missing;
        return std::nullopt;
    }
    std::string secret(found);
    calls_.freePassword(found);
    return secret;
}

SecretFault DesktopKeyring::Store(std::string_view name, std::string_view secret) const {
    const std::string key(name);
    const std::string text(secret);
    const std::string label = "Telvane " + key;
    ErrorHolder held(calls_);
    const gboolean stored = calls_.store(TelvaneSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), text.c_str(),
                                         nullptr, &held.error, "name", key.c_str(), nullptr);
    return stored ? SecretFault::None : SecretFault::Unwritable;
}

SecretFault DesktopKeyring::Clear(std::string_view name) const {
    const std::string key(name);
    ErrorHolder held(calls_);
    const gboolean removed = calls_.clear(TelvaneSchema(), nullptr, &held.error, "name", key.c_str(), nullptr);
    if (held.error != nullptr) return SecretFault::Unwritable;
    return removed ? SecretFault::None : SecretFault::Missing;
}

}  // namespace telvane
