#include "core/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Where the build puts the program's translations among its resources, and their names.
const QString TranslationFolder = QStringLiteral(":/i18n");
const QString CataloguePrefix = QStringLiteral("quorvalen_");
const QString QtCatalogue = QStringLiteral("qtbase");

// The object name of the translators install() makes, by which remove() finds them.
const QString InstalledName = QStringLiteral("quorvalen-language");

QTranslator* newTranslator()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    translator->setObjectName(InstalledName);
    return translator;
}

void installIfLoaded(QTranslator* translator, bool loaded)
{
    if (loaded)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

namespace language {

QString source() { return QStringLiteral("zh_CN"); }

QStringList translated()
{
    QStringList names;
    for (const QString& file : QDir(TranslationFolder).entryList({CataloguePrefix + u"*.qm"}, QDir::Files, QDir::Name))
        names << file.mid(CataloguePrefix.size()).chopped(3);
    return names;
}

QString choose(const QStringList& preferred)
{
    const QStringList available = translated();
    for (const QString& name : preferred) {
        const QString full = QString(name).replace(u'-', u'_'); // "pt_BR"
        const QString code = full.section(u'_', 0, 0);          // "pt"
        if (name == u"C" || code == u"zh")
            return source();
        if (available.contains(full))
            return full;
        if (available.contains(code))
            return code;
    }
    return preferred.isEmpty() ? source() : QStringLiteral("en");
}

void install(const QString& language)
{
    remove();
    // The last translator installed is asked first: the program's own before Qt's.
    QTranslator* qt = newTranslator();
    installIfLoaded(qt, qt->load(QLocale(language), QtCatalogue, QStringLiteral("_"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    if (language == source())
        return;
    QTranslator* own = newTranslator();
    installIfLoaded(own, own->load(CataloguePrefix + language, TranslationFolder));
}

void remove()
{
    // A translator removes itself from the application when it goes.
    qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>(InstalledName, Qt::FindDirectChildrenOnly));
}

void installForUser() { install(choose(QLocale::system().uiLanguages())); }

} // namespace language
