// WCAG 2 contrast of the default colour scheme: the titles against every row of the strip's gradient,
// the feed-name panel's text and the buttons' pictures against their panels. AA asks 4.5:1 of text;
// the pictures are held to the same. The ratios are printed for the README.
#include "support/BarFixture.h"
#include "ticker/GradientPanel.h"
#include "ticker/TitleStrip.h"
#include "ticker/TickerBar.h"
#include "core/Settings.h"
#include "ui/SettingFonts.h"

#include <QLabel>
#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

double luminance(QColor c)
{
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colours of a gradient canvas: one a row.
std::vector<QColor> rows(const QImage& canvas)
{
    std::vector<QColor> colours;
    for (int y = 0; y < canvas.height(); ++y)
        colours.push_back(canvas.pixelColor(0, y));
    return colours;
}

double worstAgainst(QColor ink, const std::vector<QColor>& backgrounds)
{
    double worst = 21;
    for (const QColor& background : backgrounds)
        worst = std::min(worst, contrast(ink, background));
    return worst;
}

// A picture over a background: the contrast that at least a quarter of its ink (pixels at least half
// opaque), blended over the background, reaches against it; its outline, where it has one.
double pictureContrast(const QImage& picture, QColor background)
{
    std::vector<double> ink;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QColor c = argb.pixelColor(x, y);
            if (c.alphaF() < 0.5)
                continue;
            const auto blend = [&](double v, double b) { return v * c.alphaF() + b * (1 - c.alphaF()); };
            const QColor shown = QColor::fromRgbF(float(blend(c.redF(), background.redF())),
                                                  float(blend(c.greenF(), background.greenF())),
                                                  float(blend(c.blueF(), background.blueF())));
            ink.push_back(contrast(shown, background));
        }
    }
    std::sort(ink.begin(), ink.end(), std::greater<>());
    return ink.empty() ? 1 : ink[ink.size() / 4];
}

double worstPicture(const QLabel* button, const std::vector<QColor>& backgrounds)
{
    double worst = 21;
    for (const QColor& background : backgrounds)
        worst = std::min(worst, pictureContrast(button->pixmap().toImage(), background));
    return worst;
}

class ContrastTest : public BarTest {};

TEST_F(ContrastTest, TheDefaultSchemeMeetsWcagAa)
{
    ASSERT_EQ(settings().colorScheme, QStringLiteral("0")); // the shipped config.xml: scheme 1 (dark blue)
    TickerBar& b = bar();
    auto* feedGroup = child<QLabel>(&b, "feedGroupLabel");
    feedGroup->setText(QStringLiteral("Group"));
    child<QLabel>(&b, "feedNameLabel")->setText(QStringLiteral("Feed"));
    b.layoutFeedNamePanel();
    b.paintFeedNamePanel();
    const std::vector<QColor> strip = rows(BarTest::strip().backgroundCanvas());
    const std::vector<QColor> panel = rows(child<GradientPanel>(&b, "feedNamePanel")->canvas());
    ASSERT_FALSE(strip.empty());
    ASSERT_FALSE(panel.empty());

    const double titles = worstAgainst(colorFromBgr(settings().titleTextColor.toInt()), strip);
    const double feedName = worstAgainst(feedGroup->palette().color(QPalette::WindowText), panel);
    std::cout << "titles against the strip: " << titles << ":1\n"
              << "feed name against its panel: " << feedName << ":1\n";
    EXPECT_GE(titles, 4.5);
    EXPECT_GE(feedName, 4.5);
    for (const char* name : {"feedEditorButton", "settingsButton", "previousFeedButton", "nextFeedButton"}) {
        const QLabel* button = child<QLabel>(&b, name);
        const double ratio = worstPicture(button, panel);
        std::cout << button->objectName().toStdString() << " on the feed-name panel: " << ratio << ":1\n";
        EXPECT_GE(ratio, 4.5) << button->objectName().toStdString();
    }
    for (const char* name : {"playButton", "pauseButton", "minimizeButton", "previousPageButton", "nextPageButton"}) {
        const QLabel* button = child<QLabel>(&b, name);
        const double ratio = worstPicture(button, strip);
        std::cout << button->objectName().toStdString() << " on the control panel: " << ratio << ":1\n";
        EXPECT_GE(ratio, 4.5) << button->objectName().toStdString();
    }
}

} // namespace
