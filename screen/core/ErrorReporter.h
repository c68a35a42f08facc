// One path for every failure of a guarded procedure: the procedure ends, its name
// goes to ReportError, and the caller carries on.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace telvane {

inline constexpr std::string_view kOwnErrorSource = "rFactor_Telvane";

// A failure that names a source other than the program's own statements
// (for example the socket component).
class SourcedError : public std::runtime_error {
public:
    SourcedError(std::string source, const std::string& what)
        : std::runtime_error(what), source_(std::move(source)) {}
    const std::string& source() const noexcept { return source_; }

private:
    std::string source_;
};

class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual void ReportError(std::string_view source, std::string_view procedure) noexcept = 0;
};

// Runs a procedure body; any failure is reported under the procedure's name and
// swallowed. Returns true when the body ran to its end.
template <class Body>
bool Guarded(ErrorReporter& reporter, std::string_view procedure, Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const SourcedError& e) {
        reporter.ReportError(e.source(), procedure);
    } catch (...) {
        reporter.ReportError(kOwnErrorSource, procedure);
    }
    return false;
}

}  // namespace telvane
