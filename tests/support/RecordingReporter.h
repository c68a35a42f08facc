// An error reporter that keeps every report, so tests can see what was reported.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screen/core/ErrorReporter.h"

namespace telvane::testing {

class RecordingReporter : public ErrorReporter {
public:
    using Report = std::pair<std::string, std::string>;  // source, procedure

    void ReportError(std::string_view source, std::string_view procedure) noexcept override {
        reports.emplace_back(std::string(source), std::string(procedure));
    }

    std::vector<Report> reports;
};

}  // namespace telvane::testing
