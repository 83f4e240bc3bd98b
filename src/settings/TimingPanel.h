#pragma once

#include <QGroupBox>

struct SettingsRecord;
class QCheckBox;
class QDateTimeEdit;
class QFocusEvent;
class QKeyEvent;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// The settings dialog's timing panel "定时": showing the bar on the hour or every N minutes, closing
// it after N rounds or seconds, and the custom prompt with its time. Its number fields take digits
// only and check their range when the user moves on.
class TimingPanel : public QGroupBox {
    Q_OBJECT
public:
    // cancel: the dialog's Cancel button, which a field does not check its range for.
    TimingPanel(QWidget* parent, const QPushButton* cancel);

    void onNumberFieldFocusLost(QLineEdit* field);
    void onTimedShowClicked();
    void onTimedCloseClicked();
    void onCustomPromptClicked();

    // The controls take the current settings.
    void load();
    // The controls go into the settings; a number field's text that is no number leaves its setting.
    void store(SettingsRecord& s) const;
    // The custom prompt is switched on but empty: Apply refuses it.
    bool promptMissing() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* createTimedShow();
    QLayout* createTimedClose();
    void createPrompt(QVBoxLayout* column);
    void connectControls();
    void loadCustomPrompt();
    // Returns the key that gets through, 0 when swallowed.
    static int onNumberFieldKeyPressed(int keyAscii);
    static int typedCharacter(const QKeyEvent& key);
    bool movesWithinDialog(const QFocusEvent& event) const;

    const QPushButton* m_cancel;
    QCheckBox* m_timedShowCheck = nullptr;
    QRadioButton* m_onTheHourRadio = nullptr;
    QRadioButton* m_everyMinutesRadio = nullptr;
    QLineEdit* m_everyMinutesField = nullptr;
    QLabel* m_everyMinutesCaption = nullptr;
    QCheckBox* m_timedCloseCheck = nullptr;
    QRadioButton* m_afterRoundsRadio = nullptr;
    QRadioButton* m_afterSecondsRadio = nullptr;
    QLineEdit* m_roundsField = nullptr;
    QLineEdit* m_secondsField = nullptr;
    QLabel* m_roundsCaption = nullptr;
    QLabel* m_secondsCaption = nullptr;
    QCheckBox* m_promptCheck = nullptr;
    QDateTimeEdit* m_promptTime = nullptr;
    QPlainTextEdit* m_promptText = nullptr;
};
