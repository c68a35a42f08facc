// The session memory's feed: the record's samples in local and server modes, the frame's
// on a client, and the figures the readings cycle shows.
#include "screen/app/TelvaneApp.h"

#include <QDateTime>

namespace telvane {

LapFuelFigures TelvaneApp::TrackLaps(const Reading& reading) {
    const std::int64_t unixMs = QDateTime::currentMSecsSinceEpoch();
    if (settings_.ConnectionMode == ConnectionMode::Client) return session_.FeedFrame(reading, unixMs);
    return session_.FeedRecord(recordCopy_, unixMs);
}

}  // namespace telvane
