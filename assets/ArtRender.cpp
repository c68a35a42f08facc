// telvane_art: draws one of our SVG pictures into a PNG or JPEG file at build time.
//
//   telvane_art SOURCE.svg OUTPUT WIDTH HEIGHT [--tile TILE.svg TILE_WIDTH TILE_HEIGHT] [NAME=VALUE ...]
//
// NAME=VALUE replaces every "{{NAME}}" in the source (colours of a livery, for example);
// a placeholder left without a value is an error. --tile first covers the picture with
// the tile repeated at its own size. The output format follows the file's suffix.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "telvane_art: %s\n", qPrintable(message));
    return 1;
}

bool ReadSvg(const QString& path, const QStringList& values, QByteArray& svg, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read " + path;
        return false;
    }
    QString text = QString::fromUtf8(file.readAll());
    for (const QString& value : values) {
        const qsizetype eq = value.indexOf('=');
        if (eq <= 0) {
            error = "expected NAME=VALUE, got " + value;
            return false;
        }
        text.replace("{{" + value.left(eq) + "}}", value.mid(eq + 1));
    }
    if (text.contains("{{")) {
        error = path + " has a placeholder without a value";
        return false;
    }
    svg = text.toUtf8();
    return true;
}

bool Draw(const QByteArray& svg, QPainter& painter, const QRectF& area) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) return false;
    renderer.render(&painter, area);
    return true;
}

// Width, then height, off the front of args.
QSize TakeSize(QStringList& args) {
    const int width = args.takeFirst().toInt();
    const int height = args.takeFirst().toInt();
    return QSize(width, height);
}

}  // namespace

int main(int argc, char** argv) {
    // Runs during the build, without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() < 4) {
        return Fail("usage: SOURCE.svg OUTPUT WIDTH HEIGHT [--tile TILE.svg W H] [NAME=VALUE ...]");
    }
    const QString source = args.takeFirst();
    const QString output = args.takeFirst();
    const QSize size = TakeSize(args);
    if (size.isEmpty()) return Fail("bad picture size");

    QString tile;
    QSize tileSize;
    if (!args.isEmpty() && args.first() == "--tile") {
        if (args.size() < 4) return Fail("--tile needs TILE.svg W H");
        args.removeFirst();
        tile = args.takeFirst();
        tileSize = TakeSize(args);
        if (tileSize.isEmpty()) return Fail("bad tile size");
    }

    QString error;
    QByteArray svg;
    if (!ReadSvg(source, args, svg, error)) return Fail(error);

    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    if (!tile.isEmpty()) {
        QByteArray tileSvg;
        if (!ReadSvg(tile, {}, tileSvg, error)) return Fail(error);
        QImage tileImage(tileSize, QImage::Format_ARGB32_Premultiplied);
        tileImage.fill(Qt::transparent);
        QPainter tilePainter(&tileImage);
        if (!Draw(tileSvg, tilePainter, QRectF(QPointF(0, 0), tileSize))) return Fail(tile + " is not a valid SVG");
        tilePainter.end();
        painter.fillRect(picture.rect(), QBrush(tileImage));
    }
    if (!Draw(svg, painter, QRectF(picture.rect()))) return Fail(source + " is not a valid SVG");
    painter.end();

    const bool jpeg = output.endsWith(".jpg", Qt::CaseInsensitive);
    const QImage written = jpeg ? picture.convertToFormat(QImage::Format_RGB32) : picture;
    if (!written.save(output, nullptr, jpeg ? 92 : -1)) return Fail("cannot write " + output);
    return 0;
}
