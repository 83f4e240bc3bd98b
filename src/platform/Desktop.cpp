#include "platform/Platform.h"
#include "platform/X11Interface.h"

#include "core/Seams.h"
#include "core/WebAddress.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QUrl>

namespace platform {
namespace {

// Through the test seam where one is set (it gets the address as text), else the desktop's handler.
bool openUrl(const QUrl& url, const QString& text)
{
    if (const seams::LinkOpener& opener = seams::linkOpener()) {
        opener(text);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace

int FilterKeyAscii(int keyAscii, const QString& allowedCharacters, bool allowBackspace)
{
    QString accepted = allowedCharacters.toUpper();
    if (allowBackspace)
        accepted.prepend(QChar(8));
    if (accepted.contains(QString(QChar(char16_t(keyAscii))).toUpper()))
        return keyAscii;
    QApplication::beep();
    return 0;
}

bool openLink(const QString& link)
{
    // Feed documents often wrap the link in white space, and real links carry characters a strict
    // parser refuses (spaces, |, {}, ^, `, "): like a browser, the tolerant parser percent-encodes them.
    const QUrl url(link.trimmed(), QUrl::TolerantMode);
    if (!isWebAddress(url))
        return false;
    return openUrl(url, url.toString(QUrl::EncodeSpaces));
}

void openFolder(const QString& path)
{
    const QUrl url = QUrl::fromLocalFile(path);
    openUrl(url, url.toString());
}

QPoint cursorPos()
{
    const seams::CursorSource& source = seams::cursorSource();
    return source ? source() : nativeInterface().pointerPosition();
}

QPoint X11Interface::pointerPosition() const { return QCursor::pos(); }

} // namespace platform
