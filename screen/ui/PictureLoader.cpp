#include "screen/ui/PictureLoader.h"

#include <QImageReader>

namespace telvane {

std::optional<QImage> LoadPicture(const QString& path) {
    // The content decides the format, so a JPEG named ".gif" still loads.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage picture = reader.read();
    if (picture.isNull()) {
        return std::nullopt;
    }
    return picture;
}

}  // namespace telvane
