/*
 * Builds the notes shown on Apply for settings that have just been changed to 0.
 */
#include "settings/ApplyNotes.h"

#include <QCoreApplication>
#include <QStringList>

QString explainZeroValues(const SettingsRecord& before, const SettingsRecord& edited)
{
    QStringList notes;
    // Only a change to 0 counts: a speed that was already 0 gives no note again.
    if (edited.scrollSpeed == 0 && before.scrollSpeed != 0)
        notes << QCoreApplication::translate(
            "ApplyNotes", "滚动速度为 0:滚动条将停住不动,不会显示新闻标题,直到在它的右端按“后一页”。");
    if (edited.barHeight == 0 && before.barHeight != 0)
        notes << QCoreApplication::translate(
            "ApplyNotes", "新闻背景高度为 0:滚动条将看不见;可以从托盘图标的菜单打开“设置”,把高度调回来。");
    // One note a line: both changes give two lines, neither an empty string.
    return notes.join(u'\n');
}
