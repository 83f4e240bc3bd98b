// picturegen: draws every picture the program ships.
//   picturegen backpics <dir>     the summary background pictures "BackPic N.jpg" and "BackPic N.png" (build step)
//   picturegen resources <srcdir> the committed resource PNGs under <srcdir>/ticker/images, <srcdir>/tray/images,
//                                 <srcdir>/feededit/images and <srcdir>/settings/images
//   picturegen icons <dir>        the desktop icon in the hicolor theme's layout under <dir> (build step)
//   picturegen logo <file.png>    the default logo, turned into the shipped GIF by make-logo.sh

#include "BackPic.h"
#include "HandCursor.h"
#include "Logo.h"
#include "PanelButtons.h"
#include "SettingsTreeIcons.h"
#include "Tails.h"
#include "TrayIcon.h"
#include "TreeNodeIcons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// quality -1 leaves each format's default; the background JPEGs ask for more, as their soft gradients band easily.
bool save(const QImage &image, const QString &path, int quality = -1)
{
    if (image.save(path, nullptr, quality))
        return true;
    std::fprintf(stderr, "picturegen: cannot write %s\n", qPrintable(path));
    return false;
}

bool makeFolderFor(const QString &path)
{
    const QString dir = QFileInfo(path).absolutePath();
    if (QDir().mkpath(dir))
        return true;
    std::fprintf(stderr, "picturegen: cannot create %s\n", qPrintable(dir));
    return false;
}

// File names may hold sub-folders, which are created.
bool saveAll(const std::vector<NamedImage> &images, const QString &dir, int quality = -1)
{
    for (const NamedImage &named : images) {
        const QString path = dir + u'/' + named.fileName;
        if (!makeFolderFor(path) || !save(named.image, path, quality))
            return false;
    }
    return true;
}

// The hicolor icon theme's folders: NxN/apps/quorvalen.png and scalable/apps/quorvalen.svg.
bool writeAppIcons(const QString &dir)
{
    const QString svgPath = dir + QStringLiteral("/scalable/apps/quorvalen.svg");
    QFile svg(svgPath);
    if (!saveAll(TrayIcon::drawAppIcons(), dir) || !makeFolderFor(svgPath) || !svg.open(QIODevice::WriteOnly)
        || svg.write(TrayIcon::appIconSvg()) < 0) {
        std::fprintf(stderr, "picturegen: cannot write %s\n", qPrintable(svgPath));
        return false;
    }
    return true;
}

bool writeBackPics(const QString &dir)
{
    std::vector<NamedImage> photos;
    std::vector<NamedImage> keyed;
    for (int n = 0; n < BackPic::kCount; ++n) {
        const QString name = QStringLiteral("BackPic %1").arg(n);
        photos.push_back({name + QStringLiteral(".jpg"), BackPic::draw(n)});
        keyed.push_back({name + QStringLiteral(".png"), BackPic::drawKeyed(n)});
    }
    // The colour-keyed set must keep its magenta exact, so it is stored lossless, compressed hardest.
    return saveAll(photos, dir, 92) && saveAll(keyed, dir, 0);
}

bool writeResources(const QString &srcDir)
{
    std::vector<NamedImage> ticker = PanelButtons::drawAll();
    for (NamedImage &tail : Tails::drawAll())
        ticker.push_back(std::move(tail));
    ticker.push_back({QStringLiteral("hand.png"), HandCursor::draw()});
    return saveAll(ticker, srcDir + QStringLiteral("/ticker/images"))
        && saveAll(TrayIcon::drawAll(), srcDir + QStringLiteral("/tray/images"))
        && saveAll(TreeNodeIcons::drawAll(), srcDir + QStringLiteral("/feededit/images"))
        && saveAll(SettingsTreeIcons::drawAll(), srcDir + QStringLiteral("/settings/images"));
}

int usage()
{
    std::fputs("usage: picturegen backpics <dir> | icons <dir> | resources <srcdir> | logo <file.png>\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // Headless on purpose: the build runs this on machines without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return usage();
    const QString &mode = args[1];
    const QString &target = args[2];
    bool written = false;
    if (mode == u"backpics")
        written = writeBackPics(target);
    else if (mode == u"resources")
        written = writeResources(target);
    else if (mode == u"icons")
        written = writeAppIcons(target);
    else if (mode == u"logo")
        written = save(Logo::draw(), target);
    else
        return usage();
    return written ? EXIT_SUCCESS : EXIT_FAILURE;
}
