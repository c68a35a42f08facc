// Reads a picture file (GIF, JPEG, PNG and whatever else Qt's image readers know).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace telvane {

// A picture file's content as read, decoded whenever its pixels are asked for. A control
// that stretches a picture needs them only when its size changes, and the file is a small
// part of them: the sample background's 175 KB JPEG decodes to 5.2 MB.
class PictureFile {
public:
    // The file at path, or nothing when it is missing, unreadable or not a picture.
    static std::optional<PictureFile> Read(const QString& path);

    QImage decoded() const;
    // The pixels, handed over: those Read decoded to check the file the first time, so the
    // first use decodes nothing again, and from then on only the content is kept.
    QImage takeDecoded();

private:
    PictureFile(QByteArray content, QImage firstDecoded)
        : content_(std::move(content)), firstDecoded_(std::move(firstDecoded)) {}

    QByteArray content_;
    QImage firstDecoded_;
};

// The picture in the file at path, or nothing when the file is missing, unreadable or
// not a picture. Never reports anything: callers keep what they showed before.
std::optional<QImage> LoadPicture(const QString& path);

}  // namespace telvane
