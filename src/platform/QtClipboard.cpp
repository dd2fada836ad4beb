// The Qt clipboard: a copy offers text/plain and the private CP932 type; a paste reads either.
#include "platform/QtClipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

namespace platform {

namespace {

// QMimeData looks formats up by this string, so copy and paste must both use the header's
// constant.
QString Cp932Type() { return QString::fromLatin1(kCp932MimeType); }

}  // namespace

bool QtClipboard::HasText() const {
    // The clipboard may offer no data at all, so the pointer is checked before it is used.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && (data->hasText() || data->hasFormat(Cp932Type()));
}

std::string QtClipboard::Text() const { return QGuiApplication::clipboard()->text().toStdString(); }

std::optional<std::string> QtClipboard::Cp932Bytes() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(Cp932Type())) return std::nullopt;
    // The bytes come back unchanged, and the explicit size keeps embedded zero bytes.
    const QByteArray bytes = data->data(Cp932Type());
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void QtClipboard::SetText(const std::string& utf8, const std::string& cp932) {
    // One data object carries both forms: other programs read the text, and this program reads
    // back the exact CP932 bytes. The clipboard takes ownership of it.
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(utf8));
    data->setData(Cp932Type(), QByteArray(cp932.data(), static_cast<qsizetype>(cp932.size())));
    QGuiApplication::clipboard()->setMimeData(data);
}

Clipboard& DesktopClipboard() {
    // This is made on first use and shared by every caller.
    static QtClipboard clipboard;
    return clipboard;
}

}  // namespace platform
