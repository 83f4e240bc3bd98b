#pragma once

#include <QGroupBox>
#include <vector>

struct SettingsRecord;
class QCheckBox;
class QDateTimeEdit;
class QFocusEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The settings dialog's timing panel "定时": showing the bar on the hour or every N minutes, closing
// it after N rounds or seconds, and the custom prompt with its time. Its number fields take digits
// only and check their range when the user moves on.
class TimingPanel : public QGroupBox {
    Q_OBJECT
public:
    // captions: the dialog's Label1 array, whose entries this panel fills; cancel: the dialog's
    // Cancel button, which a field does not check its range for.
    TimingPanel(QWidget* dialog, std::vector<QLabel*>& captions, const QPushButton* cancel);

    QWidget* Picture13 = nullptr;
    QWidget* Picture8 = nullptr;
    QWidget* Picture14 = nullptr;
    QWidget* Picture2 = nullptr;
    QWidget* Picture17 = nullptr;
    QCheckBox* chktime = nullptr;
    QCheckBox* chkclose = nullptr;
    QCheckBox* Chkzdy = nullptr;
    std::vector<QRadioButton*> Option1;
    std::vector<QRadioButton*> Option2;
    QLineEdit* txttime = nullptr;
    QLineEdit* txtcishu = nullptr;
    QLineEdit* txtfenzhong = nullptr;
    QDateTimeEdit* DTP1 = nullptr;
    QPlainTextEdit* TxtNews = nullptr;

    // Returns the key that gets through, 0 when swallowed.
    int onNumberFieldKeyPressed(int keyAscii);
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
    void createControls(std::vector<QLabel*>& captions);
    void connectControls();
    void loadCustomPrompt();
    static int typedCharacter(const QKeyEvent& key);
    bool movesWithinDialog(const QFocusEvent& event) const;

    std::vector<QLabel*>& m_captions;
    const QPushButton* m_cancel;
};
