// The session memory's feed: the record's samples in local and server modes, the frame's
// on a client, and the figures the readings cycle shows.
#include "screen/app/TelvaneApp.h"

#include <QDateTime>

namespace telvane {

LapFuelFigures TelvaneApp::TrackLaps(const Reading& reading) {
    const std::int64_t unixMs = QDateTime::currentMSecsSinceEpoch();
    const bool client = settings_.ConnectionMode == ConnectionMode::Client;
    const LapFuelFigures figures = client ? session_.FeedFrame(reading, unixMs) : session_.FeedRecord(recordCopy_, unixMs);
#ifdef TELVANE_TEAM_VIEW
    if (!client) team_.Publish(reading, session_.laps(), session_.sampledAt(), unixMs);
#endif
    return figures;
}

}  // namespace telvane
