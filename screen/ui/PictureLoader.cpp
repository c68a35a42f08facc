#include "screen/ui/PictureLoader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <utility>

namespace telvane {
namespace {

QImage Decoded(const QByteArray& content) {
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    // The content decides the format, so a JPEG named ".gif" still loads.
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

}  // namespace

std::optional<PictureFile> PictureFile::Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray content = file.readAll();
    QImage pixels = Decoded(content);
    if (pixels.isNull()) return std::nullopt;
    return PictureFile(std::move(content), std::move(pixels));
}

QImage PictureFile::decoded() const { return firstDecoded_.isNull() ? Decoded(content_) : firstDecoded_; }

QImage PictureFile::takeDecoded() {
    return firstDecoded_.isNull() ? Decoded(content_) : std::exchange(firstDecoded_, {});
}

std::optional<QImage> LoadPicture(const QString& path) {
    if (auto file = PictureFile::Read(path)) return file->takeDecoded();
    return std::nullopt;
}

}  // namespace telvane
