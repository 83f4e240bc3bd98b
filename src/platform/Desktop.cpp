#include "Platform.h"

#include "Seams.h"
#include "WebAddress.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QUrl>

namespace platform {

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
    if (const seams::LinkOpener& opener = seams::linkOpener()) {
        opener(url.toString(QUrl::EncodeSpaces));
        return true;
    }
    return QDesktopServices::openUrl(url);
}

void openFolder(const QString& path)
{
    const QUrl url = QUrl::fromLocalFile(path);
    if (const seams::LinkOpener& opener = seams::linkOpener())
        opener(url.toString());
    else
        QDesktopServices::openUrl(url);
}

QPoint cursorPos()
{
    const seams::CursorSource& source = seams::cursorSource();
    return source ? source() : QCursor::pos();
}

} // namespace platform
