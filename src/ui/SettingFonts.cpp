/*
 * Builds the QFont and QColor values for titles and summaries from the settings record's text
 * fields. It also converts between the settings' BGR colour integers and QColor.
 */
#include "ui/SettingFonts.h"

#include "core/BgrColor.h"
#include "core/Settings.h"

namespace {

QFont fontFrom(const QString& name, const QString& size, const QString& bold, const QString& italic,
               const QString& strikethru, const QString& underline)
{
    QFont font(name);
    const double points = settingNumber(size);
    // A size that reads as zero or less keeps QFont's default size.
    if (points > 0)
        font.setPointSizeF(points);
    font.setBold(settingBool(bold));
    font.setItalic(settingBool(italic));
    font.setStrikeOut(settingBool(strikethru));
    font.setUnderline(settingBool(underline));
    return font;
}

} // namespace

// The red and blue bytes trade places each way, so 0x000000FF in the settings is pure red.
QColor colorFromBgr(qint32 bgr) { return QColor::fromRgb(bgrToRgb(bgr)); }

qint32 bgrFromColor(const QColor& color) { return rgbToBgr(color.rgb()); }

QFont newsFont()
{
    const SettingsRecord& s = settings();
    return fontFrom(s.titleFontName, s.titleFontSize, s.titleFontBold, s.titleFontItalic, s.titleFontStrikeOut,
                    s.titleFontUnderline);
}

// settingColor reads the stored text as the BGR integer.
QColor newsColor() { return colorFromBgr(settingColor(settings().titleTextColor)); }

QFont descriptionFont()
{
    const SettingsRecord& s = settings();
    return fontFrom(s.summaryFontName, s.summaryFontSize, s.summaryFontBold, s.summaryFontItalic,
                    s.summaryFontStrikeOut, s.summaryFontUnderline);
}

QColor descriptionColor() { return colorFromBgr(settingColor(settings().summaryTextColor)); }
