/*
 * Builds the address of the update server's version document and turns a fetched document into
 * messages for the user, comparing each offered version with OwnVersion as a decimal number.
 */
#include "settings/VersionCheck.h"

#include "core/Seams.h"
#include "core/XmlDocument.h"

#include <QCoreApplication>

namespace versioncheck {

QUrl documentUrl() { return QUrl(seams::updateServer() + QStringLiteral("/images/QVversion.xml")); }

QStringList messagesFor(const QByteArray& document, const QString& charset)
{
    XmlDocument xml;
    xml.loadBytes(document, charset);
    QStringList messages;
    for (const XmlElement& node : xml.elementsByTag(QStringLiteral("NODE[@version]"))) {
        // A missing attribute becomes an empty text, which fails the number test below and ends
        // the list with the failure message.
        const QString version = node.attribute(QStringLiteral("version")).value_or(QString());
        bool isNumber = false;
        // Versions compare as doubles, so "2.10" reads as 2.1 and counts as older than "2.9";
        // spaces around the text are ignored.
        const double offered = version.trimmed().toDouble(&isNumber);
        if (!isNumber) {
            messages << QCoreApplication::translate("VersionCheck", "检测新版本失败!");
            break;
        }
        messages << (offered > OwnVersion
                         ? QCoreApplication::translate("VersionCheck", "Ondravi 已经推出最新版 %1 欢迎下载!").arg(version)
                         : QCoreApplication::translate("VersionCheck", "您的Ondravi已经是最新版本!"));
    }
    return messages;
}

} // namespace versioncheck
