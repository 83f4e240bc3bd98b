// Calm mode: one headline at a time, centred, each for mfCalm seconds, with the scroll tick driven by hand.
#include "core/Seams.h"
#include "core/Settings.h"
#include "settings/EffectsPanel.h"
#include "support/BarFixture.h"
#include "support/Controls.h"
#include "ticker/ScrollPacing.h"
#include "ticker/TitleStrip.h"
#include "ticker/TickerBar.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QTest>

namespace {

class CalmTest : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        seams::setLinkOpener([this](const QString& url) { opened << url; });
        settings().calmSeconds = 2; // 200 ticks of 10 ms
        server.route("/a", TestHttpServer::Response::ok(rss(3)));
        server.route("/b", TestHttpServer::Response::ok(rss(1)));
        setFeeds({QStringLiteral("/a"), QStringLiteral("/b")});
        endPassAndWait();
    }
    void TearDown() override
    {
        seams::setLinkOpener({});
        BarTest::TearDown();
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            scroller().onScrollTick();
    }

    QStringList opened;
};

TEST_F(CalmTest, EachTitleStaysItsSecondsCentredThenTheNextFeedComes)
{
    const qint32 left = strip().stripLeft();
    ticks(1);
    ASSERT_EQ(strip().calmTitle(), 0);
    const QRect place = strip().titleArea(0);
    EXPECT_EQ(place.center().x(), strip().rect().center().x());
    EXPECT_EQ(strip().hitTest(place.center()).index, 0);
    EXPECT_NE(strip().hitTest(place.center()).kind, TitleStrip::Hit::Kind::Strip);
    EXPECT_FALSE(strip().rect().intersects(strip().titleArea(1))); // the others are not on the strip

    ticks(198);
    EXPECT_EQ(strip().calmTitle(), 0); // 199 ticks
    ticks(1);
    EXPECT_EQ(strip().calmTitle(), 1); // 2 s
    ticks(200);
    EXPECT_EQ(strip().calmTitle(), 2);
    EXPECT_EQ(strip().stripLeft(), left); // nothing moved
    EXPECT_EQ(ticker.barState().nextFeedIndex, 1);

    ticks(200); // past the last title: the next feed
    EXPECT_EQ(ticker.barState().nextFeedIndex, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip().titleCount() == 1; }, 10000));
    ticks(1);
    EXPECT_EQ(strip().calmTitle(), 0);
}

TEST(CalmPacing, TitlesFadeInAndOutAndTheTickWakesOnlyForChanges)
{
    // Without a fade.
    EXPECT_EQ(calmOpacity(0, 200, 0), 1.0);
    EXPECT_EQ(calmTicksUntilChange(0, 200, 0), MaxPacedTicks);
    EXPECT_EQ(calmTicksUntilChange(150, 200, 0), 50);
    // With a fade of 30 ticks.
    const struct {
        int tick;
        qreal opacity;
        int until;
    } table[] = {
        {0, 0.0, 1}, {15, 0.5, 1}, {30, 1.0, 100}, {120, 1.0, 50}, {170, 1.0, 1}, {185, 0.5, 1}, {199, 1 / 30.0, 1},
    };
    for (const auto& row : table) {
        EXPECT_DOUBLE_EQ(calmOpacity(row.tick, 200, 30), row.opacity) << row.tick;
        EXPECT_EQ(calmTicksUntilChange(row.tick, 200, 30), row.until) << row.tick;
    }
}

TEST_F(CalmTest, TheCalmTitleOpensOnAPressAndThePagingButtonsStepThroughTitles)
{
    ticks(1);
    pointer().onTitlePressed(strip().hitTest(strip().titleArea(0).center()).index, Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://link/0")});
    pointer().onNextPageClicked();
    EXPECT_EQ(strip().calmTitle(), 1);
    pointer().onPreviousPageClicked();
    pointer().onPreviousPageClicked();
    EXPECT_EQ(strip().calmTitle(), 0);
}

// Stepped while the strip stands still, a title cannot wait for the ticks that would fade it in; a
// keyboard's frame stays on the one title shown.
TEST_F(CalmTest, ATitleSteppedToWhilePausedShowsAtOnceAndTheFrameFollows)
{
    settings().barFades = true; // titles fade in and out
    ticks(1);
    pointer().onPauseClicked();
    pointer().onNextPageClicked();
    EXPECT_EQ(strip().calmTitle(), 1);
    EXPECT_EQ(strip().calmOpacity(), 1.0);

    strip().setFocusedTitle(1);
    pointer().onPlayClicked();
    ticks(200);
    EXPECT_EQ(strip().calmTitle(), 2);
    EXPECT_EQ(strip().focusedTitle(), 2);
}

// A file without the key leaves it off: test_settings.
TEST_F(CalmTest, TheEffectsPanelSwitchesItAndKeepsItsSeconds)
{
    settings().calmSeconds = 0;
    EffectsPanel panel(nullptr);
    panel.load();
    auto* calm = child<QCheckBox>(&panel, "calmCheck");
    auto* seconds = child<QSpinBox>(&panel, "calmSecondsSpin");
    EXPECT_FALSE(calm->isChecked());
    EXPECT_FALSE(seconds->isEnabled());
    calm->setChecked(true);
    EXPECT_EQ(seconds->value(), 8);
    seconds->setValue(12);
    SettingsRecord edited = settings();
    panel.store(edited);
    EXPECT_EQ(edited.calmSeconds, 12);
    calm->setChecked(false);
    panel.store(edited);
    EXPECT_EQ(edited.calmSeconds, 0);
}

} // namespace
