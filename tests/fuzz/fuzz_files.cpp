// Feeds arbitrary bytes to the config.xml, rss.xml and OPML file readers and to the XML loader itself
// (which decodes by BOM and declaration): none may crash, hang or read out of bounds.
#include "core/FeedList.h"
#include "core/Opml.h"
#include "core/Seams.h"
#include "core/SettingsFile.h"
#include "core/XmlDocument.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {

QString writeInput(const QTemporaryDir& dir, const uint8_t* data, size_t size)
{
    const QString path = dir.filePath(QStringLiteral("input.xml"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_files";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    static const bool quiet = [] {
        seams::setMessageBoxHandler([](const QString&, MessageIcon, const QString&, QObject*) {});
        seams::setProcessEndHandler([](int) {});
        seams::setProgramFolder(dir.path());
        return true;
    }();
    Q_UNUSED(quiet);

    const QString path = writeInput(dir, data, size);
    LoadSettings(path);
    LoadFeedList(path);
    (void)readOpmlFile(path);

    XmlDocument doc;
    doc.loadBytes(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)),
                  QStringLiteral("gb2312"));
    for (const XmlElement& item : doc.elementsByTag(QStringLiteral("rss/channel/item")))
        (void)item.text();
    return 0;
}
