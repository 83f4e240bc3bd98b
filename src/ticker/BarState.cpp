/*
 * Builds the bar's colours from the settings, creates the gradient painter and the seen-headline
 * list on first use, and opens a title's link, counting it as opened while headlines are counted.
 */
#include "ticker/BarState.h"

#include "core/RuntimeState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "platform/Platform.h"

#include <cstdio>

BarColours BarColours::fromSettings()
{
    const SettingsRecord& s = settings();
    return {s.barGradientStart,     s.barGradientEnd,         s.shadowColor,
            s.feedPanelGradientEnd, s.feedPanelGradientStart, settingColor(s.titleTextColor)};
}

GradientPainter& BarState::painter()
{
    // Created once from the default angle; later calls return the same painter.
    if (!barPainter)
        barPainter = std::make_unique<GradientPainter>(state().DefaultGradientAngle);
    return *barPainter;
}

std::optional<QString> BarState::loadSeen()
{
    return m_seen.load(seams::settingsFile(SeenHeadlines::FileName), seams::now().date());
}

SeenHeadlines& BarState::seen()
{
    if (m_seen.isLoaded())
        return m_seen;
    // A damaged list's reason goes to standard error, and the list is returned either way.
    if (const std::optional<QString> damaged = loadSeen())
        std::fprintf(stderr, "%s\n", damaged->toLocal8Bit().constData());
    return m_seen;
}

bool openItemLink(BarState& bar, int index)
{
    if (index < 0 || size_t(index) >= bar.itemLinks.size())
        return false;
    platform::openLink(bar.itemLinks[size_t(index)]); // a link the desktop cannot open fails silently
    const size_t i = size_t(index);
    // Only a title with an identity is counted and saved: messages have empty ids, and ids are
    // absent while headlines are not counted.
    if (settings().maxShows > 0 && i < bar.itemIds.size() && !bar.itemIds[i].isEmpty()) {
        bar.seen().countOpened(bar.itemIds[i], seams::now().date());
        bar.seen().save();
    }
    return true;
}
