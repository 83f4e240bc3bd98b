/*
 * Counts, per headline id, how many full passes the bar has shown it and the last day a fetched
 * feed carried it, and keeps that hash mirrored in an XML file. load() fixes the path, reads and
 * checks each entry, then trims the hash. countShown, countOpened and noteInFeed change the hash
 * and set m_changed, while forget() trims it by age and then by size. save() hands copies of the
 * path and hash to a one-thread pool, so writes run in the order asked. The destructor saves and
 * then waits, so the last change is written before the object goes.
 */
#include "core/SeenHeadlines.h"

#include "core/FileLocations.h"
#include "core/SettingBounds.h"
#include "core/XmlDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString RootTag = QStringLiteral("seen");
const QString EntryTag = QStringLiteral("h");

// Runs on a worker, with its own copy of the entries.
void writeFile(const QString& path, const SeenHeadlines::Entries& entries)
{
    XmlDocument doc;
    XmlElement root = doc.appendChild(RootTag);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        XmlElement element = root.appendChild(EntryTag);
        element.setAttribute(QStringLiteral("id"), it.key());
        element.setAttribute(QStringLiteral("n"), it->times);
        // Dates are written as ISO text, the same format entryOf reads back.
        element.setAttribute(QStringLiteral("d"), it->lastInFeed.toString(Qt::ISODate));
    }
    // A failed write is only reported on stderr; the caller is not told.
    if (!doc.save(path))
        std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("%1 could not be written").arg(path)));
}

// Gives nullopt when n is not an integer, is below 1, or d is not a valid ISO date; a count above
// the limit, such as 25, is stored as MaxShowTimes (10).
std::optional<SeenHeadlines::Entry> entryOf(const XmlElement& element)
{
    bool ok = false;
    const int times = element.attribute(QStringLiteral("n")).value_or(QString()).toInt(&ok);
    const QDate day = QDate::fromString(element.attribute(QStringLiteral("d")).value_or(QString()), Qt::ISODate);
    if (!ok || times < 1 || !day.isValid())
        return std::nullopt;
    return SeenHeadlines::Entry{std::min(times, MaxShowTimes), day};
}

} // namespace

SeenHeadlines::SeenHeadlines()
{
    m_writer.setMaxThreadCount(1);
    m_writer.setThreadPriority(QThread::IdlePriority);
}

SeenHeadlines::~SeenHeadlines()
{
    // The save is queued before the wait, so the last change is written before the pool is
    // destroyed.
    save();
    waitForSaves();
}

std::optional<QString> SeenHeadlines::load(const QString& path, QDate today)
{
    // The path is kept before any check, so after a missing or damaged file isLoaded() is still
    // true and later saves write there.
    m_path = path;
    m_entries.clear();
    // A dangling symlink does not count as a missing file; it goes on to be read like any other.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return std::nullopt;
    XmlDocument doc;
    QString failure;
    const bool read = doc.loadFile(path, &failure);
    const XmlElement root = doc.documentElement();
    if (!read || root.nodeName() != RootTag) {
        const QString aside = filelocations::putAside(path);
        // A file that parsed but has another root element gets a fixed reason; otherwise the
        // parser's own failure text is shown.
        const QString reason = read ? QCoreApplication::translate("SeenHeadlines", "这不是看过的新闻的列表") : failure;
        return QCoreApplication::translate("SeenHeadlines", "看过的新闻的列表 %1 已损坏(%2),现在从空的列表重新开始。")
                   .arg(QDir::toNativeSeparators(path), reason)
            + (aside.isEmpty() ? QString()
                               : QCoreApplication::translate("SeenHeadlines", "\n损坏的文件保留为 %1。").arg(QDir::toNativeSeparators(aside)));
    }
    for (const XmlElement& element : root.childNodes()) {
        const QString id = element.attribute(QStringLiteral("id")).value_or(QString());
        // Children with another tag or no id are skipped, and entryOf drops those with a bad count
        // or date; for a duplicate id, insert keeps the last one read.
        if (element.nodeName() != EntryTag || id.isEmpty())
            continue;
        if (const std::optional<Entry> entry = entryOf(element))
            m_entries.insert(id, *entry);
    }
    forget(today);
    return std::nullopt;
}

void SeenHeadlines::countShown(const QString& id, QDate today)
{
    // operator[] creates a zeroed Entry for a new id, so its first pass gives times 1, and the min
    // stops a count at MaxShowTimes.
    Entry& entry = m_entries[id];
    entry.times = std::min(entry.times + 1, MaxShowTimes);
    entry.lastInFeed = today;
    m_changed = true;
}

void SeenHeadlines::countOpened(const QString& id, QDate today)
{
    m_entries[id] = Entry{MaxShowTimes, today};
    m_changed = true;
}

void SeenHeadlines::noteInFeed(const QStringList& ids, QDate today)
{
    for (const QString& id : ids) {
        const auto it = m_entries.find(id);
        // Only ids already in the hash are touched. The flag is set only when the day moves, so
        // noting the same feed twice in one day queues no new write.
        if (it != m_entries.end() && it->lastInFeed != today) {
            it->lastInFeed = today;
            m_changed = true;
        }
    }
    forget(today);
}

void SeenHeadlines::forget(QDate today)
{
    // With ForgetAfterDays 30, an entry last carried 30 days before today equals oldest and stays;
    // one carried 31 days before is removed.
    const QDate oldest = today.addDays(-ForgetAfterDays);
    const qsizetype before = m_entries.size();
    m_entries.removeIf([oldest](const Entries::iterator& it) { return it->lastInFeed < oldest; });
    if (m_entries.size() > MaxEntries) {
        std::vector<QDate> days;
        days.reserve(size_t(m_entries.size()));
        for (const Entry& entry : std::as_const(m_entries))
            days.push_back(entry.lastInFeed);
        // After nth_element, *cut is the day in sorted position size − MaxEntries; for example,
        // with 20003 entries it is index 3, and every day before it is no later than it.
        const auto cut = days.end() - MaxEntries;
        std::nth_element(days.begin(), cut, days.end());
        const QDate cutDay = *cut;
        m_entries.removeIf([cutDay](const Entries::iterator& it) { return it->lastInFeed < cutDay; });
        // Of the cut's own day, as many as go over the bound, in no particular order.
        qsizetype excess = m_entries.size() - MaxEntries;
        // Entries dated before cutDay are already gone, so at least MaxEntries remain, and the
        // surplus all share cutDay. Counting excess down through the reference removes exactly
        // that surplus.
        m_entries.removeIf([&](const Entries::iterator& it) {
            const bool drop = excess > 0 && it->lastInFeed == cutDay;
            excess -= drop ? 1 : 0;
            return drop;
        });
    }
    // The flag is OR-ed so that a change recorded earlier stays set.
    m_changed = m_changed || m_entries.size() != before;
}

void SeenHeadlines::save()
{
    // Before load() the path is empty and nothing is written.
    if (!m_changed || m_path.isEmpty())
        return;
    // The flag is cleared when the write is queued, so a write that fails is not retried until the
    // list changes again.
    m_changed = false;
    // The lambda takes copies of the path and the hash, so the worker never reads m_entries while
    // this thread edits it.
    m_writer.start([path = m_path, entries = m_entries] { writeFile(path, entries); });
}

void SeenHeadlines::waitForSaves() { m_writer.waitForDone(); }
