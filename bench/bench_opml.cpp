// OPML import at the sizes users bring from other readers: prints, for 10,000, 30,000 and 100,000
// feeds (in groups of 100), the milliseconds to read the file, to merge it into the editor's tree
// and to write the feed list, and the file's size.
//   bench_opml
#include "BarHarness.h"
#include "core/Opml.h"
#include "feededit/FeedTreeFile.h"
#include "feededit/OpmlTree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <string>

namespace {

QByteArray opmlWith(int feeds)
{
    QByteArray body;
    for (int i = 0; i < feeds; ++i) {
        if (i % 100 == 0)
            body += (i ? "</outline>" : "") + QByteArray("<outline text=\"g") + QByteArray::number(i / 100) + "\">";
        body += "<outline xmlUrl=\"http://e.x/" + QByteArray::number(i) + "\"/>"; // 100,000 fit under the cap
    }
    return "<opml version=\"2.0\"><body>" + body + "</outline></body></opml>";
}

void measure(int feeds, const QString& folder)
{
    const QByteArray opml = opmlWith(feeds);
    const std::string size = std::to_string(feeds);
    print(("opml_" + size + "_bytes").c_str(), double(opml.size()));
    QElapsedTimer clock;
    clock.start();
    const OpmlOutlines outlines = readOpml(opml);
    print(("opml_" + size + "_read_ms").c_str(), double(clock.restart()));
    QTreeWidget tree;
    tree.show();
    opmltree::importOutlines(&tree, outlines);
    QCoreApplication::processEvents();
    print(("opml_" + size + "_merge_ms").c_str(), double(clock.restart()));
    FeedTreeFile(&tree).save(folder + QStringLiteral("/rss.xml"));
    print(("opml_" + size + "_save_ms").c_str(), double(clock.restart()));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    for (int feeds : {10000, 30000, 100000})
        measure(feeds, folder.path());
    return 0;
}
