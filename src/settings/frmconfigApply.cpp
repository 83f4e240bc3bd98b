// Apply and Save: the controls go into the settings, Save writes config.xml, and the bar restarts.

#include "settings/frmconfig.h"

#include "core/RuntimeState.h"
#include "core/Settings.h"
#include "core/SettingsFile.h"
#include "settings/ClickLabel.h"
#include "settings/WidgetColours.h"
#include "ticker/Ticker.h"
#include "ticker/frmDescrip.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>

namespace {

// This is shown when the custom prompt box is enabled but empty. Both Apply and Save stop there.
const QString EmptyPromptMessage = QStringLiteral("自定义新闻不能为空!");
const QString SaveFailedMessage = QStringLiteral("无法写入配置文件 config.xml,设置没有保存!");

// The font keys of one sample, in the text forms the settings keep.
struct FontTexts {
    QString name, size, bold, italic, strikethru, underline, color;
};

// The settings keep booleans as text: "-1" for true and "0" for false.
QString booleanText(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

// The point size is written in Qt's default number form, so 12.0 becomes "12" and 10.5 stays
// "10.5". The colour is the sample's text colour as a decimal number.
FontTexts fontTexts(const QLabel* sample)
{
    const QFont font = sample->font();
    return {font.family(), QString::number(float(font.pointSizeF())), booleanText(font.bold()),
            booleanText(font.italic()), booleanText(font.strikeOut()), booleanText(font.underline()),
            QString::number(foreColor(sample))};
}

// The ticker sample fills the News* keys and the summary sample fills the Des* keys. Every font
// key of both is overwritten.
void storeFonts(const FontTexts& news, const FontTexts& summary)
{
    SettingsRecord& s = settings();
    s.NewsFontName = news.name;
    s.NewsFontSize = news.size;
    s.NewsFontBold = news.bold;
    s.NewsFontItalic = news.italic;
    s.NewsFontStrikethru = news.strikethru;
    s.NewsFontUnderline = news.underline;
    s.NewsForeColor = news.color;
    s.DesFontName = summary.name;
    s.DesFontSize = summary.size;
    s.DesFontBold = summary.bold;
    s.DesFontItalic = summary.italic;
    s.DesFontStrikethru = summary.strikethru;
    s.DesFontUnderline = summary.underline;
    s.DesForeColor = summary.color;
}

// A timing field's text as a whole number; a text that is none leaves the setting as it was.
void storeNumber(qint16& setting, const QLineEdit* field)
{
    // The bounds 0..32767 keep the value within qint16.
    if (const std::optional<qint64> value = parseSettingInteger(field->text(), 0, 32767))
        setting = qint16(*value);
}

// Every key but the feed address, which only the bar and the feed editor handle.
QStringList savedKeys()
{
    // Only the keys in this list are passed to WriteSettings, so the dialog never writes mfUrl.
    QStringList keys;
    for (const SettingKey& key : settingKeys())
        if (QLatin1String(key.name) != QLatin1String("mfUrl"))
            keys << QString::fromLatin1(key.name);
    return keys;
}

} // namespace

void frmconfig::Command1_Click(int index)
{
    // The prompt is checked only while its box is enabled. An empty prompt stops Apply and Save
    // before any control is copied.
    if (TxtNews->isEnabled() && TxtNews->toPlainText().isEmpty()) {
        tell(EmptyPromptMessage, MessageIcon::Exclamation);
        return;
    }
    copyControls();
    giveSummaryItsPicture();
    // Save writes the file before anything else. On failure it returns before closing or
    // restarting, so the dialog stays open with its edits.
    if (index == 1) {
        if (!saveToFile())
            return;
        close(); // deleted later: the samples are still there for the fonts below
    }
    restartBar();
    // For Save, saveToFile has already stored these fonts. For Apply, this is the only place the
    // sample fonts reach the settings.
    storeFonts(fontTexts(Label2[0]), fontTexts(Label2[1]));
}

void frmconfig::copyControls()
{
    SettingsRecord& s = settings();
    RuntimeState& st = state();
    // Each chained assignment sets the runtime gradient colour and the saved colour together. Box
    // 2 becomes Color4, which no scheme touches.
    s.Color1 = st.GradientColor1 = backColor(Picture1[1]);
    s.Color2 = st.GradientColor2 = backColor(Picture1[0]);
    s.Color3 = backColor(Picture1[3]);
    s.Color4 = backColor(Picture1[2]);
    s.Color5 = backColor(Picture1[4]);
    s.Color6 = backColor(Picture1[5]);
    // The sliders run 0..10 and are scaled for the settings: speed ×4, height ×120, position ×20
    // and summary height ×340. For example, HScroll1 at 5 gives a height of 600.
    s.mfSpeed = qint16(4 * hsbSpeed->value());
    s.mfHeight = qint16(120 * HScroll1->value());
    s.mfNewstop = qint16(20 * HScroll2->value());
    s.Dtra = qint16(20 * HScroll4->value() + 55);
    s.Dtra2 = qint16(20 * HScroll5->value() + 55);
    s.mfNewsZytop = qint16(340 * hsbAngle->value());
    s.mfTimeDisp = chktime->isChecked();
    s.mfTimeClose = chkclose->isChecked();
    s.mfMouseDisp = chkmousedisp->isChecked();
    s.mfMousestop = chkmouse->isChecked();
    s.mfHourDisp = Option1[0]->isChecked();
    s.mfRorT = Option2[0]->isChecked();
    // A field whose text does not parse keeps the previous value.
    storeNumber(s.mfTimeAround, txttime);
    storeNumber(s.mfRtimes, txtcishu);
    storeNumber(s.mfRtime, txtfenzhong);
    s.mfYinying = qint16(4 * HScroll3->value());
    s.mfOntop = chktop->isChecked();
    s.mfAbd = chkAbd->isChecked();
    s.mfTop = Option4[0]->isChecked();
    s.mfLogo = Chklogo->isChecked();
    s.mfnewsZT = ChknewsZT->isChecked();
    s.mfZdy = Chkzdy->isChecked();
    // Only the time of day is kept; the date part of DTP1 is dropped.
    s.mfTime = DTP1->time().toString(QStringLiteral("HH:mm:ss"));
    // Carriage returns are removed, so the stored prompt has "\n" line ends only.
    s.mfNews = TxtNews->toPlainText().remove(QChar('\r'));
    s.mfIfBackpic = Chkbackpic->isChecked();
    s.Itra = Chktran->isChecked();
    s.Itra2 = Chktran2->isChecked();
    // The logo changes only when one was chosen during this opening of the dialog.
    if (!ChosenLogoPath.isEmpty())
        s.mfPicLogo = ChosenLogoPath;
}

void frmconfig::giveSummaryItsPicture()
{
    const SettingsRecord& s = settings();
    // In random mode the number is int(randomUnit() * 56). For a unit value below 1, that gives a
    // picture number from 0 to 55.
    m_ticker.changePopupPicture(s.mfIfBackpic ? numberedBackPicture(int(seams::randomUnit() * 56)) : s.mfBackpic);
}

// The fonts are written from the samples; the settings take them only once the file is written.
bool frmconfig::saveToFile()
{
    // The copy is taken after copyControls, so a failed write undoes only the fonts stored below.
    // The copied control values stay in memory.
    const SettingsRecord before = settings();
    storeFonts(fontTexts(Label2[0]), fontTexts(Label2[1]));
    const SettingsWrite result = WriteSettings(savedKeys());
    // A message appears only for SaveFailed. Any other result that is not Saved also restores the
    // record and returns false, without a message.
    if (result == SettingsWrite::SaveFailed)
        seams::showMessage(SaveFailedMessage, MessageIcon::Exclamation, QString(), this);
    if (result == SettingsWrite::Saved)
        return true;
    settings() = before;
    return false;
}

void frmconfig::restartBar() { m_ticker.restartWithSettings(); }
