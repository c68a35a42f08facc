// The room for text in the window's notice box, as the fit tests measure it: its contents
// without the margin, and the rectangle a text takes there, word-wrapped and centred in
// the notice's font (or the one it is drawn in) as this machine draws it.
#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QRect>
#include <QString>

#include <string>

namespace telvane::testing {

class NoticeRoom {
public:
    explicit NoticeRoom(const QLabel& notice) : NoticeRoom(notice, notice.font()) {}
    // In `font`: the one the notice draws its text in, where that is not its own.
    NoticeRoom(const QLabel& notice, const QFont& font)
        : metrics_(font),
          area_(notice.contentsRect().adjusted(notice.margin(), notice.margin(), -notice.margin(), -notice.margin())) {}

    const QRect& area() const { return area_; }
    QRect Needed(const std::string& text) const {
        return metrics_.boundingRect(area_, Qt::TextWordWrap | Qt::AlignCenter, QString::fromStdString(text));
    }

private:
    QFontMetrics metrics_;
    QRect area_;
};

}  // namespace telvane::testing
