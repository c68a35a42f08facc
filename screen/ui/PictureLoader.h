// Reads a picture file (GIF, JPEG, PNG and whatever else Qt's image readers know).
#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace telvane {

// The picture in the file at path, or nothing when the file is missing, unreadable or
// not a picture. Never reports anything: callers keep what they showed before.
std::optional<QImage> LoadPicture(const QString& path);

}  // namespace telvane
