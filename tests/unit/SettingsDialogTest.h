#pragma once

#include "settings/AboutPanel.h"
#include "settings/AppearancePanel.h"
#include "settings/ChoicesPanel.h"
#include "settings/ClickLabel.h"
#include "settings/EffectsPanel.h"
#include "settings/SettingsDialog.h"
#include "ticker/SummaryPopup.h"
#include "ticker/TickerBar.h"
#include "settings/PositionPanel.h"
#include "core/RuntimeState.h"
#include "core/Settings.h"
#include "core/SettingsFile.h"
#include "support/FullDisk.h"
#include "support/BarFixture.h"
#include "support/Controls.h"
#include "ticker/Ticker.h"
#include "core/TickTimer.h"
#include "settings/TimingPanel.h"
#include "settings/WidgetColours.h"
#include "app/Wiring.h"
#include "core/XmlDocument.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>
#include <QWheelEvent>
#include <functional>

// The settings dialog over a loaded bar, with preset answers for its colour, font and file dialogs.
namespace settingsdialog_test {

// Preset answers instead of real dialogs; nothing set means the user cancels.
struct PresetDialogs : CommonDialog {
    std::optional<QColor> color;
    std::optional<FontChoice> font;
    QString file;
    QStringList filters; // of every file dialog, in order

    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return color; }
    std::optional<FontChoice> chooseFont(QWidget*, const FontChoice&) override { return font; }
    QString openFile(QWidget*, const QString&, const QString&, const QString& filter) override
    {
        filters << filter;
        return file;
    }
};

class SettingsDialogTest : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
    }
    void TearDown() override
    {
        delete dialog.data();
        ticker.reloadTimer().setEnabled(false);
        BarTest::TearDown();
    }

    SettingsDialog& open()
    {
        delete dialog.data();
        dialog = new SettingsDialog(ticker);
        auto preset = std::make_unique<PresetDialogs>();
        dialogs = preset.get();
        dialog->setCommonDialogs(std::move(preset));
        return *dialog;
    }
    AppearancePanel& appearance() { return *child<AppearancePanel>(dialog, "appearancePanel"); }
    QTreeWidget& pageList() { return *child<QTreeWidget>(dialog, "pageList"); }
    // The appearance panel's scheme options: 0 to 4 the schemes, 5 the user's own colours.
    QRadioButton* schemeRadio(int scheme)
    {
        const char* const names[] = {"scheme1Radio", "scheme2Radio", "scheme3Radio",
                                     "scheme4Radio", "scheme5Radio", "customSchemeRadio"};
        return child<QRadioButton>(dialog, names[scheme]);
    }
    // A click on a colour box, sample or picture of the dialog, by its name.
    void clickOn(const char* name) { QTest::mouseClick(child<QWidget>(dialog, name), Qt::LeftButton); }
    void press(const char* buttonName) { child<QAbstractButton>(dialog, buttonName)->click(); }
    TimingPanel& timing() { return *child<TimingPanel>(dialog, "timingPanel"); }
    bool restarting() { return ticker.reloadTimer().isEnabled(); }
    // The colours the bar shows: a previewed scheme's, or the settings'.
    BarColours barColours() { return ticker.barState().colours(); }
    QString picture(const QString& relativePath) const
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::green);
        const QString path = programFile(relativePath);
        writeProgramFile(relativePath, {});
        EXPECT_TRUE(image.save(path));
        return path;
    }
    std::vector<QString> messageTexts() const
    {
        std::vector<QString> texts;
        for (const RecordedMessage& message : messages)
            texts.push_back(message.text);
        return texts;
    }

    QPointer<SettingsDialog> dialog;
    PresetDialogs* dialogs = nullptr;
};

} // namespace settingsdialog_test
