// Appearance editing: colour schemes, colour boxes, font samples, logo and background pictures,
// sliders. Schemes and colour boxes preview on the running bar by restarting it.

#include "settings/frmconfig.h"

#include "core/RuntimeState.h"
#include "core/Settings.h"
#include "settings/ClickLabel.h"
#include "settings/WidgetColours.h"
#include "ticker/Ticker.h"
#include "ticker/frmDescrip.h"
#include "ui/SettingFonts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <array>

namespace {

// One preset colour scheme. The five numbers become the two gradient colours, the shadow colour
// and the two panel colours that chooseScheme sets. The text colour is kept as text because
// NewsForeColor is a string setting.
struct Scheme {
    qint32 gradient1, gradient2, shadow, panel2, panel1;
    const char* textColor;
};

// Schemes 0..4; scheme 5 is the user's own colours.
constexpr std::array<Scheme, 5> Schemes = {{
    {0x400000, 0x804000, 0x000000, 0x80FFFF, 0x00FFFF, "16777215"},
    {0x04B7FB, 0x80FFFF, 0xC0C0C0, 0x8080FF, 0x0000FF, "0"},
    {0x000080, 0x0000FF, 0x000000, 0x80FFFF, 0x00FFFF, "16777215"},
    {0xA00000, 0xFF8000, 0x000000, 0x80FFFF, 0x00FFFF, "16777215"},
    {0x000000, 0xC0C0C0, 0x000000, 0xFFFFFF, 0xEFEFEF, "16777215"},
}};

// This is both the index of the custom radio button in OptFa and the scheme number stored for the
// user's own colours. Schemes has no entry at this index, so chooseScheme must take its custom
// branch for it.
constexpr int CustomScheme = 5;

const QString FileDialogTitle = QStringLiteral("Open Files");

} // namespace

// Each button shares its handler with its sample or picture, so clicking the sample does the same
// as clicking the button. The lambdas capture the vector position, which the click handlers use to
// pick the scheme or the box. It reads the widget pointers of the appearance and position panels,
// so those controls must already exist when it runs.
void frmconfig::connectAppearance()
{
    for (int i = 0; i < int(OptFa.size()); ++i)
        connect(OptFa[size_t(i)], &QRadioButton::clicked, this, [this, i] { OptFa_Click(i); });
    for (int i = 0; i < int(Picture1.size()); ++i)
        connect(Picture1[size_t(i)], &ClickLabel::clicked, this, [this, i] { Picture1_Click(i); });
    connect(cmdnews, &QPushButton::clicked, this, &frmconfig::cmdnews_Click);
    connect(Label2[0], &ClickLabel::clicked, this, &frmconfig::cmdnews_Click);
    connect(cmdzy, &QPushButton::clicked, this, &frmconfig::cmdzy_Click);
    connect(Label2[1], &ClickLabel::clicked, this, &frmconfig::cmdzy_Click);
    connect(Cmdlogo, &QPushButton::clicked, this, &frmconfig::Cmdlogo_Click);
    connect(Piclogo, &ClickLabel::clicked, this, &frmconfig::Cmdlogo_Click);
    connect(Command2, &QPushButton::clicked, this, &frmconfig::Command2_Click);
    connect(picback, &ClickLabel::clicked, this, &frmconfig::Command2_Click);
    connect(Chkbackpic, &QCheckBox::clicked, this, &frmconfig::Chkbackpic_Click);
    for (QSlider* slider : {hsbSpeed, HScroll1, HScroll2, hsbAngle, HScroll3, HScroll4, HScroll5})
        connect(slider, &QSlider::valueChanged, this, [this, slider] { slider_Change(slider); });
}

// Choosing the stored scheme again changes nothing, which makes the selection made by loading a no-op.
void frmconfig::OptFa_Click(int index)
{
    bool isNumber = false;
    // The stored scheme is text, so it is compared as a number. A stored "3" matches index 3. A
    // text that is no number never matches, so the scheme is applied.
    const double stored = settings().mfPsfangan.trimmed().toDouble(&isNumber);
    if (isNumber && stored == index)
        return;
    chooseScheme(index);
}

void frmconfig::chooseScheme(int index)
{
    SettingsRecord& s = settings();
    RuntimeState& st = state();
    s.mfPsfangan = QString::number(index);
    m_ticker.previewSettings(); // the bar is the preview
    // For the custom scheme the colours are read from the boxes as they stand, so the user's edits
    // are kept. Box 1 feeds gradient 1 and box 0 feeds gradient 2, the same crossed order that
    // showSchemeColours and copyControls use.
    if (index == CustomScheme) {
        st.GradientColor1 = backColor(Picture1[1]);
        st.GradientColor2 = backColor(Picture1[0]);
        s.Color3 = backColor(Picture1[3]);
        s.Color5 = backColor(Picture1[4]);
        s.Color6 = backColor(Picture1[5]);
        s.NewsForeColor = QString::number(foreColor(Label2[0]));
    } else {
        // Only the indexes 0..4 reach this branch, which matches the five entries of Schemes.
        const Scheme& scheme = Schemes[size_t(index)];
        st.GradientColor1 = scheme.gradient1;
        st.GradientColor2 = scheme.gradient2;
        s.Color3 = scheme.shadow;
        s.Color5 = scheme.panel2;
        s.Color6 = scheme.panel1;
        s.NewsForeColor = QString::fromLatin1(scheme.textColor);
    }
    // The chosen colours are written back into the boxes. After a preset is chosen, the boxes show
    // it, so a later custom choice starts from those colours.
    showSchemeColours();
}

// Box 2, the summary background, is not set here because no scheme carries it. The ticker sample
// and the logo take gradient 2 as their background.
void frmconfig::showSchemeColours()
{
    const SettingsRecord& s = settings();
    setBackColor(Picture1[1], state().GradientColor1);
    setBackColor(Picture1[0], state().GradientColor2);
    setBackColor(Picture1[3], s.Color3);
    setBackColor(Picture1[4], s.Color5);
    setBackColor(Picture1[5], s.Color6);
    setBackColor(Label2[0], state().GradientColor2);
    setForeColor(Label2[0], settingColor(s.NewsForeColor));
    setBackColor(Piclogo, state().GradientColor2);
}

// Every box but the summary background's ends in the custom scheme and a restart, chosen or cancelled.
void frmconfig::Picture1_Click(int index)
{
    ClickLabel* box = Picture1[size_t(index)];
    // On cancel chooseColor gives nothing and the box keeps its colour. The code below still runs.
    if (const std::optional<QColor> chosen = cdlColor->chooseColor(this, box->palette().color(QPalette::Window))) {
        const qint32 colour = bgrFromColor(*chosen);
        setBackColor(box, colour);
        // Box 0's colour is the background behind the ticker sample and the logo, and box 2's
        // colour is the summary sample's background, so those previews follow the box.
        if (index == 0) {
            setBackColor(Label2[0], colour);
            setBackColor(Piclogo, colour);
        } else if (index == 2) {
            setBackColor(Label2[1], colour);
        }
    }
    // Box 2 is the summary background, which no scheme carries. It changes only its box and sample
    // and leaves the scheme alone.
    if (index == 2)
        return;
    // setChecked does not emit clicked, so OptFa_Click does not run again. Instead chooseScheme is
    // called directly, and it previews the custom colours on the bar.
    OptFa[CustomScheme]->setChecked(true);
    chooseScheme(CustomScheme);
}

void frmconfig::cmdnews_Click() { chooseFont(Label2[0]); }

void frmconfig::cmdzy_Click() { chooseFont(Label2[1]); }

// The font dialog starts from the sample's own font and text colour. On cancel the sample stays as
// it was. The settings take the font only when Apply or Save reads the samples.
void frmconfig::chooseFont(ClickLabel* sample)
{
    const CommonDialog::FontChoice current{sample->font(), sample->palette().color(QPalette::WindowText)};
    const std::optional<CommonDialog::FontChoice> chosen = cdlColor->chooseFont(this, current);
    if (!chosen)
        return;
    sample->setFont(chosen->font);
    setForeColor(sample, bgrFromColor(chosen->color));
    sample->adjustSize();
}

void frmconfig::Cmdlogo_Click()
{
    const QString path = cdlColor->openFile(this, seams::dataFile(QStringLiteral("logo")), FileDialogTitle,
                                            QStringLiteral("LOGO files (*.gif);;All files (*.*)"));
    const QPixmap logo(path);
    if (path.isEmpty() || logo.isNull())
        return;
    Piclogo->setPixmap(logo);
    Piclogo->adjustSize();
    // Only the path is remembered here. copyControls writes mfPicLogo only when this is non-empty,
    // so the stored logo stays until a readable picture is chosen and applied.
    ChosenLogoPath = path;
}

void frmconfig::Command2_Click()
{
    // The filter depends on ColourKeyMode. "All files" still lets any file through, and the
    // QPixmap check below turns away files that do not load as pictures.
    const QString filter = ColourKeyMode() ? QStringLiteral("Pic files (*.bmp);;All files (*.*)")
                                           : QStringLiteral("Pic files (*.jpg);;All files (*.*)");
    const QString path = cdlColor->openFile(this, seams::dataFile(QStringLiteral("BackPic")), FileDialogTitle, filter);
    const QPixmap picture(path);
    if (path.isEmpty() || picture.isNull())
        return;
    picback->setPixmap(picture);
    // Unlike the logo, the background path goes straight into the settings record in memory
    // instead of waiting for Apply.
    settings().mfBackpic = path;
}

void frmconfig::Chkbackpic_Click()
{
    // When checked, the summary background is picked at random on Apply. The fixed picture, its
    // button and the strip next to it are then hidden or disabled.
    const bool random = Chkbackpic->isChecked();
    Command2->setEnabled(!random);
    picback->setEnabled(!random);
    picback->setVisible(!random);
    Picture6->setVisible(!random);
    if (random)
        return;
    // With no stored background, the first numbered picture is taken, so the preview has a picture
    // when random mode is turned off.
    if (settings().mfBackpic.isEmpty())
        settings().mfBackpic = numberedBackPicture(0);
    const QPixmap picture = settingsPicture(settings().mfBackpic);
    if (!picture.isNull())
        picback->setPixmap(picture);
}

QPixmap frmconfig::settingsPicture(const QString& path)
{
    // An empty path gives a null pixmap without looking anything up. Callers test isNull before
    // showing the picture.
    return path.isEmpty() ? QPixmap() : QPixmap(seams::picturePath(path));
}

void frmconfig::slider_Change(QSlider* slider)
{
    // Each slider has a label that echoes its 0..10 position. These pairs must match the ones laid
    // out in createPositionPanel.
    const std::pair<QSlider*, QLabel*> echoes[] = {{hsbSpeed, lblspeed}, {HScroll1, lblkd}, {HScroll2, lblgd},
                                                   {hsbAngle, lblAngle}, {HScroll3, lblyy}, {HScroll4, Label3},
                                                   {HScroll5, Label4}};
    for (const auto& [control, echo] : echoes)
        if (control == slider)
            echo->setText(QString::number(slider->value()));
    // The two transparency sliders write their settings as soon as they move, using the same
    // formula as copyControls. Positions 0..10 map to 55..255; for example, position 3 gives
    // 20*3+55 = 115.
    if (slider == HScroll4)
        settings().Dtra = qint16(20 * slider->value() + 55);
    else if (slider == HScroll5)
        settings().Dtra2 = qint16(20 * slider->value() + 55);
}
