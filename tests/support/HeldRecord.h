// The host simulator stopped (SIGSTOP) on a whole record, so that a panel started now
// begins its session from that record and misses none of the laps the test sees: a record
// caught half written is left to be finished first.
#pragma once

#include "shared/NamedMapping.h"
#include "shared/SharedTelemetryRecord.h"
#include "tests/support/ChildProcess.h"

namespace telvane::testing {

// `reader` is open and mapped; `record` receives the record the host is held on.
void HoldOnAWholeRecord(const ChildProcess& host, const MappingReader& reader, SharedTelemetryRecord& record);

}  // namespace telvane::testing
