#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <optional>

// The headlines the bar has shown, for "show each headline at most N times": how often each one has
// scrolled past completely, and when a fetched feed last carried it, by the headline's identity
// (its link, else its guid, else its title). Kept in seen.xml in the settings folder, which each save
// replaces atomically, on a thread of its own at idle priority.
class SeenHeadlines {
public:
    struct Entry {
        int times = 0;    // 1..MaxShowTimes
        QDate lastInFeed; // the last day a fetched feed carried the headline
    };
    using Entries = QHash<QString, Entry>;

    static inline const QString FileName = QStringLiteral("seen.xml");
    // An entry that no fetched feed has carried for this many days is forgotten.
    static constexpr int ForgetAfterDays = 30;
    // At most this many entries are kept, those a feed carried last: a month of new headlines of ten
    // busy feeds, about 2 MB of file.
    static constexpr int MaxEntries = 20000;

    SeenHeadlines();
    SeenHeadlines(const SeenHeadlines&) = delete;
    SeenHeadlines& operator=(const SeenHeadlines&) = delete;
    // Saves what changed and waits until every save has been written.
    ~SeenHeadlines();

    // Reads the list from path, where later saves write it. A missing file is an empty list. So is a
    // damaged one, which is moved aside (kept as "seen.xml.damaged-<date>-<time>"); the result then
    // says so, in the user's language. Entries a month old are forgotten at once.
    std::optional<QString> load(const QString& path, QDate today);
    bool isLoaded() const { return !m_path.isEmpty(); }

    // The headline has scrolled past completely once more.
    void countShown(const QString& id, QDate today);
    // The user opened the headline: it counts as seen as often as any limit asks.
    void countOpened(const QString& id, QDate today);
    // Fetched feeds carry these headlines today; entries no feed carried for ForgetAfterDays go, and
    // beyond MaxEntries the ones carried longest ago.
    void noteInFeed(const QStringList& ids, QDate today);
    int times(const QString& id) const { return m_entries.value(id).times; }
    // For a worker's copy: shared until either side changes it.
    const Entries& entries() const { return m_entries; }

    // Writes the list in the background when it changed since the last save. Saves are written one
    // after another, in the order they were asked for. A save that fails leaves the old file whole.
    void save();
    // Waits until every save asked for has been written (for tests).
    void waitForSaves();

private:
    void forget(QDate today);

    Entries m_entries;
    QString m_path;
    bool m_changed = false;
    QThreadPool m_writer; // one thread: the saves are written in the order they were asked for
};
