#include "platform/Platform.h"

#include "core/SaveFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

// The autostart list of the desktop: one "<value name>.desktop" entry per value, whose Exec line
// holds the value's data.
namespace platform {
namespace {

QString entryPath(const QString& valueName)
{
    return QDir(autostartFolder()).filePath(valueName + QStringLiteral(".desktop"));
}

// The string escapes of desktop entries. Spaces at either end are escaped too, since readers drop
// the white space around the '='.
QString escapeValue(const QString& text)
{
    QString escaped;
    for (qsizetype i = 0; i < text.size(); ++i) {
        switch (const QChar c = text.at(i); c.unicode()) {
        case '\\': escaped += QStringLiteral("\\\\"); break;
        case '\n': escaped += QStringLiteral("\\n"); break;
        case '\t': escaped += QStringLiteral("\\t"); break;
        case '\r': escaped += QStringLiteral("\\r"); break;
        case ' ': escaped += (i == 0 || i == text.size() - 1) ? QStringLiteral("\\s") : QStringLiteral(" "); break;
        default: escaped += c;
        }
    }
    return escaped;
}

QString unescapeValue(const QString& value)
{
    static const QHash<QChar, QChar> escapes = {
        {u's', u' '}, {u'n', u'\n'}, {u't', u'\t'}, {u'r', u'\r'}, {u'\\', u'\\'}};
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\' && i + 1 < value.size() && escapes.contains(value.at(i + 1)))
            text += escapes.value(value.at(++i));
        else
            text += c;
    }
    return text;
}

// The raw values of the keys of the [Desktop Entry] group.
QHash<QString, QString> desktopEntryKeys(const QString& content)
{
    QHash<QString, QString> keys;
    bool inEntry = false;
    for (const QString& line : content.split(u'\n')) {
        if (line.startsWith(u'[')) {
            inEntry = line.trimmed() == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inEntry || line.startsWith(u'#') || equals < 0)
            continue;
        qsizetype start = equals + 1;
        while (start < line.size() && (line.at(start) == u' ' || line.at(start) == u'\t'))
            ++start;
        keys.insert(line.left(equals).trimmed(), line.mid(start));
    }
    return keys;
}

} // namespace

QString autostartFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("autostart"));
}

QString autostartCommand(const QString& program, const QString& arguments)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        else if (c == u'%') // a lone % would start a field code
            quoted += u'%';
        quoted += c;
    }
    quoted += u'"';
    // GLib looks for the program of an Exec line before it expands the "%%", so it never finds a path
    // with a '%' and refuses the entry: such a path is started by the shell, which GLib does find and
    // which takes any path as it is (env would read one with a '=' as a variable to set).
    if (program.contains(u'%'))
        quoted.prepend(QStringLiteral(R"(sh -c "exec \"\$0\" \"\$@\"" )"));
    return arguments.isEmpty() ? quoted : quoted + u' ' + arguments;
}

bool ReadRegistryString(const QString& valueName, QString& text)
{
    text.clear();
    QFile file(entryPath(valueName));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QHash<QString, QString> keys = desktopEntryKeys(QString::fromUtf8(file.readAll()));
    // Hidden=true is how a desktop marks an entry as deleted.
    if (!keys.contains(QStringLiteral("Exec")) || keys.value(QStringLiteral("Hidden")) == QLatin1String("true"))
        return false;
    text = unescapeValue(keys.value(QStringLiteral("Exec")));
    return true;
}

bool WriteRegistryString(const QString& valueName, const QString& text)
{
    if (!QDir().mkpath(autostartFolder()))
        return false;
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=%1\n"
                                         "Exec=%2\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(escapeValue(valueName), escapeValue(text));
    return SaveFolder::writeAtomically(entryPath(valueName), entry.toUtf8());
}

bool DeleteRegistryValue(const QString& valueName)
{
    const QString path = entryPath(valueName);
    return QFile::remove(path) || (!QFileInfo(path).isSymLink() && !QFileInfo::exists(path));
}

} // namespace platform
