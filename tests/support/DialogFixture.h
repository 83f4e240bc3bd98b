#pragma once

#include "app/Wiring.h"
#include "feededit/FeedEditor.h"
#include "support/BarFixture.h"

#include <QCoreApplication>

// A loaded bar with the Wiring that opens the settings dialog and the feed editor, which it closes
// after each test. For test programs that link app.
class DialogTest : public BarTest {
protected:
    void TearDown() override
    {
        closeDialogs();
        BarTest::TearDown();
    }
    void closeDialogs()
    {
        wiring.closeSettingsDialog();
        if (FeedEditor* editor = wiring.feedEditor())
            editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Wiring wiring{ticker};
};
