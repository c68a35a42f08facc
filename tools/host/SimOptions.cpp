/*
 * Turns the command line into SimOptions. ParseSimOptions splits each argument into a name and an
 * optional value, handles the plain switches itself and looks the other names up in a table whose
 * readers check and store the value. Parsing ends at the first error, and options read before it
 * keep their new values.
 */
#include "tools/host/SimOptions.h"

#include <charconv>

namespace telvane {
namespace {

template <typename Number>
bool ReadNumber(std::string_view text, Number& out) {
    // The whole text must be a number: "90x" stops short of the end and fails, as do an empty text
    // and a leading space. An unsigned target also refuses "-1" and values too large for it.
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end;
}

// A real number within [low, high].
bool ReadReal(std::string_view text, double low, double high, double& out) {
    double value = 0.0;
    // Written as a negated range check so that "nan", which from_chars accepts, is refused too.
    // `out` changes only when the value is good.
    if (!ReadNumber(text, value) || !(value >= low && value <= high)) {
        return false;
    }
    out = value;
    return true;
}

// The options that take a value, each with its reader; a reader says whether the
// value was good.
struct ValueOption {
    // The readers capture nothing, which lets the lambdas in the table convert to plain function
    // pointers.
    std::string_view Name;
    bool (*Read)(std::string_view value, SimOptions& options);
};

constexpr ValueOption kValueOptions[] = {
    {"--plugin",
     [](std::string_view value, SimOptions& options) {
         options.PluginPath = std::string(value);
         // Refuses "--plugin=", since an empty path already means the default plugin.
         return !value.empty();
     }},
    {"--seed", [](std::string_view value, SimOptions& options) { return ReadNumber(value, options.Seed); }},
    {"--duration",
     [](std::string_view value, SimOptions& options) { return ReadReal(value, 0.0, 1e7, options.Run.Duration); }},
    {"--rate",
     [](std::string_view value, SimOptions& options) {
         // The lower bound keeps zero out, because PlayLive divides by this rate and by the
         // scoring rate.
         return ReadReal(value, 0.1, 10000.0, options.Run.TelemetryRate);
     }},
    {"--scoring-rate",
     [](std::string_view value, SimOptions& options) {
         return ReadReal(value, 0.1, 10000.0, options.Run.ScoringRate);
     }},
    {"--speedup",
     [](std::string_view value, SimOptions& options) { return ReadReal(value, 0.01, 1000.0, options.Run.Speedup); }},
};

const ValueOption* FindValueOption(std::string_view name) {
    for (const ValueOption& option : kValueOptions) {
        if (option.Name == name) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

bool ParseSimOptions(std::span<const std::string_view> args, SimOptions& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::string_view value;
        bool hasValue = false;
        // Splits at the first equals sign only, so "--plugin=a=b" gives the path "a=b".
        if (const auto equals = name.find('='); equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            hasValue = true;
        }
        if (name == "--once" || name == "--help" || name == "-h") {
            if (hasValue) {
                error = std::string(name) + " takes no value";
                return false;
            }
            (name == "--once" ? options.Once : options.Help) = true;
            continue;
        }
        const ValueOption* option = FindValueOption(name);
        if (option == nullptr) {
            error = "unknown option " + std::string(args[i]);
            return false;
        }
        // Tests the flag and not the text: "--seed=" has a value, an empty one, and must fail in
        // the reader instead of taking the next argument.
        if (!hasValue) {
            if (i + 1 == args.size()) {
                error = std::string(name) + " needs a value";
                return false;
            }
            // Steps over the argument it uses, and takes it as it is, even if it looks like an
            // option.
            value = args[++i];
        }
        if (!option->Read(value, options)) {
            error = "bad value for " + std::string(name) + ": " + std::string(value);
            return false;
        }
    }
    return true;
}

// The defaults in this text are written by hand; keep them in step with RunOptions and SimOptions.
std::string SimUsage() {
    return "Usage: TelvaneHostSim [options]\n"
           "Plays the simulator's part for the Telvane plugin: loads it, drives a race\n"
           "session through it and so publishes the shared record.\n"
           "  --plugin PATH        plugin library (default: the one beside this program)\n"
           "  --duration SECONDS   stop after this long (default: run until interrupted)\n"
           "  --rate HZ            telemetry updates per second (default 90)\n"
           "  --scoring-rate HZ    scoring updates per second (default 5)\n"
           "  --speedup FACTOR     simulated seconds per real second (default 1)\n"
           "  --seed N             seed of the session's variety (default 1)\n"
           "  --once               start up, one scoring and one telemetry update, shut down\n"
           "The mapping name comes from TELVANE_MAPPING_NAME (default TelvaneMMF).\n";
}

}  // namespace telvane
