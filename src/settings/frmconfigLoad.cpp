// Loading: the controls take the current settings. A value that does not fit its control leaves the
// control as laid out.

#include "settings/frmconfig.h"

#include "core/PromptTime.h"
#include "core/RuntimeState.h"
#include "core/Settings.h"
#include "core/Units.h"
#include "settings/ClickLabel.h"
#include "settings/WidgetColours.h"
#include "ticker/Ticker.h"
#include "ui/SettingFonts.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTreeWidget>
#include <cmath>
#include <algorithm>
#include <optional>

namespace {

// setting / factor, rounded half to even; a value beyond the slider's range (a hand-edited file)
// puts it at the nearer end, so that a later Apply stores a value the slider can show.
void loadSlider(QSlider* slider, double setting, double factor)
{
    // Example with factor 4: a setting of 10 gives 2.5, which becomes 2, and a setting of 14 gives
    // 3.5, which becomes 4.
    const double position = std::nearbyint(setting / factor);
    // The clamp is done in double before the int conversion, so a huge or negative stored value
    // cannot overflow the conversion.
    slider->setValue(int(std::clamp(position, double(slider->minimum()), double(slider->maximum()))));
}

// The pair must hold two buttons; true checks the first and false checks the second.
void loadOptions(const std::vector<QRadioButton*>& pair, bool first) { pair[first ? 0 : 1]->setChecked(true); }

} // namespace

void frmconfig::Form_Load()
{
    setWindowTitle(QStringLiteral("设置..."));
    const char* const nodes[] = {"外观", "特效", "位置", "定时", "说明"};
    // This adds five tree nodes, with icons node1.png to node5.png, since i + 1 starts numbering
    // at 1.
    for (int i = 0; i < 5; ++i) {
        auto* node = new QTreeWidgetItem(TreeView1, {QStringLiteral("   ") + QString::fromUtf8(nodes[i])});
        node->setIcon(0, QIcon(QStringLiteral(":/settings/node%1.png").arg(i + 1)));
    }
    const SettingsRecord& s = settings();
    // Both gradient colours come from the runtime state rather than the settings record, and they
    // go to the crossed indices 1 and 0.
    setBackColor(Picture1[1], state().GradientColor1);
    setBackColor(Picture1[0], state().GradientColor2);
    setBackColor(Picture1[3], s.Color3);
    setBackColor(Picture1[2], s.Color4);
    setBackColor(Picture1[4], s.Color5);
    setBackColor(Picture1[5], s.Color6);
    // Each loader below sets its check boxes before calling their click handlers, because the
    // handlers read the check state to enable or show the controls that depend on it.
    loadSliders();
    loadChecks();
    loadCustomPrompt();
    loadBackPicture();
    // Without a logo of its own the bar shows the default one.
    const QPixmap logo = settingsPicture(s.mfPicLogo.isEmpty() ? QStringLiteral("logo/VOXA-NEWS.gif") : s.mfPicLogo);
    // If the picture cannot be loaded, Piclogo keeps its laid-out picture and size.
    if (!logo.isNull()) {
        Piclogo->setPixmap(logo);
        Piclogo->adjustSize();
    }
    setBackColor(Piclogo, state().GradientColor2);
    // OptFa[5] is enabled whatever scheme is stored.
    OptFa[5]->setEnabled(true);
    bool isNumber = false;
    // The text is trimmed, so " 3 " selects scheme 3. Text that is not a number, or is outside 0
    // to OptFa.size() - 1, checks no button and skips OptFa_Click.
    const int scheme = s.mfPsfangan.trimmed().toInt(&isNumber);
    if (isNumber && scheme >= 0 && scheme < int(OptFa.size())) {
        OptFa[size_t(scheme)]->setChecked(true);
        // OptFa_Click is called here directly for the chosen scheme.
        OptFa_Click(scheme);
    }
    loadSamples();
    // The four panels are stacked on Frame1's position and hidden, so Frame1 is the one left in
    // view.
    for (QGroupBox* panel : {Frame2, Frame3, Frame4, Frame6}) {
        panel->move(Frame1->pos());
        panel->hide();
    }
    // The shift of 1807 is applied in twips, and the result is converted back to pixels; the y
    // position is unchanged.
    Frame5->move(twipsToPixels(Frame1->x() * TwipsPerPixel - 1807), Frame5->y());
}

void frmconfig::loadSliders()
{
    const SettingsRecord& s = settings();
    loadSlider(hsbSpeed, s.mfSpeed, 4);
    loadSlider(HScroll1, s.mfHeight, 120);
    loadSlider(HScroll2, s.mfNewstop, 20);
    loadSlider(hsbAngle, s.mfNewsZytop, 340);
    // The 55 offset puts a Dtra of 55 at slider position 0; for example, a Dtra of 95 gives (95 -
    // 55) / 20 = 2.
    loadSlider(HScroll4, s.Dtra - 55, 20);
    loadSlider(HScroll5, s.Dtra2 - 55, 20);
}

void frmconfig::loadChecks()
{
    const SettingsRecord& s = settings();
    chktime->setChecked(s.mfTimeDisp);
    chkclose->setChecked(s.mfTimeClose);
    // These calls run after both setChecked calls, so the options and fields each box governs are
    // enabled or disabled to match the loaded values.
    chktime_Click();
    chkclose_Click();
    chkmousedisp->setChecked(s.mfMouseDisp);
    chkmouse->setChecked(s.mfMousestop);
    Chktran->setChecked(s.Itra);
    Chktran2->setChecked(s.Itra2);
    chkAbd->setChecked(s.mfAbd);
    // A true setting checks the first button of each pair.
    loadOptions(Option1, s.mfHourDisp);
    loadOptions(Option2, s.mfRorT);
    loadOptions(Option4, s.mfTop);
    // No range check is made here; the 1-to-999 and 1-to-99 rules are applied only when the user
    // leaves one of these fields.
    txttime->setText(QString::number(s.mfTimeAround));
    txtcishu->setText(QString::number(s.mfRtimes));
    txtfenzhong->setText(QString::number(s.mfRtime));
    loadSlider(HScroll3, s.mfYinying, 4);
    chktop->setChecked(s.mfOntop);
    Chklogo->setChecked(s.mfLogo);
    ChknewsZT->setChecked(s.mfnewsZT);
}

void frmconfig::loadCustomPrompt()
{
    const SettingsRecord& s = settings();
    Chkzdy->setChecked(s.mfZdy);
    Chkzdy_Click();
    if (s.mfZdy) {
        // A stored time that promptTimeOfDay cannot read leaves DTP1 at its laid-out time.
        if (const std::optional<QTime> time = promptTimeOfDay(s.mfTime))
            DTP1->setTime(*time);
        TxtNews->setPlainText(s.mfNews);
    } else {
        // With the prompt off, the text box is emptied so no earlier text remains in it.
        TxtNews->clear();
    }
}

void frmconfig::loadBackPicture()
{
    Chkbackpic->setChecked(settings().mfIfBackpic);
    Chkbackpic_Click();
}

void frmconfig::loadSamples()
{
    const SettingsRecord& s = settings();
    // The sample starts from the label's own font, so anything the settings do not set stays as
    // laid out.
    QFont news = Label2[0]->font();
    news.setFamily(s.NewsFontName);
    const double points = settingNumber(s.NewsFontSize);
    // A size of zero or below keeps the label's point size.
    if (points > 0)
        news.setPointSizeF(points);
    news.setBold(settingBool(s.NewsFontBold));
    news.setItalic(settingBool(s.NewsFontItalic));
    news.setStrikeOut(settingBool(s.NewsFontStrikethru));
    news.setUnderline(settingBool(s.NewsFontUnderline));
    Label2[0]->setFont(news);
    setForeColor(Label2[0], settingColor(s.NewsForeColor));
    setBackColor(Label2[0], state().GradientColor2);
    // The summary sample shows what the popup shows: its label's font once it is loaded.
    Label2[1]->setFont(m_ticker.summaryFont());
    setForeColor(Label2[1], m_ticker.summaryColor());
    setBackColor(Label2[1], s.Color4);
    // The samples are resized only after every font is set, so each one fits its new text.
    for (ClickLabel* sample : Label2)
        sample->adjustSize();
}
