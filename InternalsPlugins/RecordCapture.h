// Copies the host's values into the shared record, field by field. Fixed sequences of
// copies: no allocation, no system call, no waiting.
#pragma once

#include "InternalsPlugins/HostRecords.h"
#include "shared/SharedTelemetryRecord.h"

namespace telvane {

// Wheels, engine, inputs, fuel and the overheating flag; leaves InRealtime alone.
void CaptureTelemetry(const HostTelemetry& telemetry, SharedTelemetryRecord& record);

// The last vehicle flagged as the player's (when any) and the track values.
void CaptureScoring(const HostScoring& scoring, SharedTelemetryRecord& record);

// |velocity| × 3.6 in single precision: the sum of squares, its root and the product
// are each rounded to a float.
float SpeedKmh(const float (&velocity)[3]);

}  // namespace telvane
