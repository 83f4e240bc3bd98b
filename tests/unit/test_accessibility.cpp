// What the bar gives assistive technologies, read in process through Qt's accessibility interfaces
// (the AT-SPI path itself is tests/x11/x11_accessibility.cpp).
#include "core/Seams.h"
#include "support/BarFixture.h"
#include "ticker/TitleStrip.h"
#include "ticker/TickerBar.h"

#include <QAccessible>
#include <QLabel>

namespace {

// Records each link the bar would open instead of opening it, so a test can check which link a
// press chose.
class AccessibilityTest : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        // The recording opener captures this fixture, so it must be cleared in TearDown before the
        // fixture and its opened list are destroyed.
        seams::setLinkOpener([this](const QString& url) { opened << url; });
    }
    void TearDown() override
    {
        // Clears the recording opener before the base fixture tears the bar down.
        seams::setLinkOpener({});
        BarTest::TearDown();
    }

    // Queried again on each call rather than kept, so every check sees the strip's children as
    // they are at that moment.
    QAccessibleInterface* list() { return QAccessible::queryAccessibleInterface(&strip()); }
    // Collects each child's Name in child order; childCount is re-read on each pass, so the result
    // matches the titles shown when it is called.
    QStringList names()
    {
        QStringList found;
        for (int i = 0; i < list()->childCount(); ++i)
            found << list()->child(i)->text(QAccessible::Name);
        return found;
    }

    QStringList opened;
};

// What the strip announces as its titles change is in x11_accessibility: only a live bridge hears it.
TEST_F(AccessibilityTest, TheStripIsAListOfTheTitlesOnIt)
{
    showTitles({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    ASSERT_EQ(list()->role(), QAccessible::List);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(list()->child(1)->text(QAccessible::Description), QStringLiteral("about B"));
    EXPECT_EQ(list()->child(1)->role(), QAccessible::ListItem);
    EXPECT_EQ(list()->indexOfChild(list()->child(2)), 2);

    // The children follow the titles shown: two titles give two items, and an empty list gives
    // none.
    showTitles({QStringLiteral("A"), QStringLiteral("B2")});
    EXPECT_EQ(names(), (QStringList{QStringLiteral("A"), QStringLiteral("B2")}));
    showTitles({});
    EXPECT_EQ(list()->childCount(), 0);
}

TEST_F(AccessibilityTest, AHeadlineIsReadWhenAskedAndItsPressOpensItsLink)
{
    server.route("/a", TestHttpServer::Response::ok(rss(3)));
    setFeeds({QStringLiteral("/a")});
    endPassAndWait();
    QAccessibleInterface* headline = list()->child(2);
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ(headline->text(QAccessible::Name), QStringLiteral("Title 2"));

    // Read from the strip, not kept: a caption changed without a word is read as it is now.
    strip().titles[2].caption = QStringLiteral("Renamed");
    EXPECT_EQ(headline->text(QAccessible::Name), QStringLiteral("Renamed"));

    // The strip has not moved into view yet.
    EXPECT_TRUE(headline->state().offscreen);
    // The press goes through the recording opener set in SetUp, so opened holds exactly the one
    // link of the pressed title.
    QAccessibleActionInterface* action = headline->actionInterface();
    ASSERT_NE(action, nullptr);
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://link/2")});
}

TEST_F(AccessibilityTest, TheButtonsArePushButtonsNamedByTheirTooltipsThatPress)
{
    TickerBar& b = bar();
    QLabel* pauseButton = child<QLabel>(&b, "pauseButton");
    QAccessibleInterface* pause = QAccessible::queryAccessibleInterface(pauseButton);
    EXPECT_EQ(pause->role(), QAccessible::Button);
    EXPECT_EQ(pause->text(QAccessible::Name), pauseButton->toolTip());
    // The accessible press acts like a click: pause's action pauses the bar and play's action
    // resumes it.
    pause->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(b.isPaused());
    QAccessible::queryAccessibleInterface(child<QLabel>(&b, "playButton"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(b.isPaused());

    // The bar itself is exposed as a window with a non-empty name.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&b)->role(), QAccessible::Window);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&b)->text(QAccessible::Name).isEmpty());
}

} // namespace
