#include "settings/AppearancePanel.h"

#include "settings/ClickLabel.h"
#include "settings/DialogControls.h"
#include "core/PopupPicture.h"
#include "core/Seams.h"
#include "ui/SettingFonts.h"
#include "core/Settings.h"
#include "ticker/Ticker.h"
#include "settings/WidgetColours.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <array>

using namespace dialogcontrols;

namespace {

// Schemes 0..4; scheme 5 is the user's own colours.
constexpr std::array<BarColours, 5> Schemes = {{
    {0x400000, 0x804000, 0x000000, 0x80FFFF, 0x00FFFF, 16777215},
    {0x04B7FB, 0x80FFFF, 0xC0C0C0, 0x8080FF, 0x0000FF, 0},
    {0x000080, 0x0000FF, 0x000000, 0x80FFFF, 0x00FFFF, 16777215},
    {0xA00000, 0xFF8000, 0x000000, 0x80FFFF, 0x00FFFF, 16777215},
    {0x000000, 0xC0C0C0, 0x000000, 0xFFFFFF, 0xEFEFEF, 16777215},
}};

constexpr int CustomScheme = 5;

const char* const FileDialogTitle = QT_TRANSLATE_NOOP("AppearancePanel", "打开文件");

// The font keys of one sample, in the text forms the settings keep.
struct FontTexts {
    QString name, size, bold, italic, strikethru, underline, color;
};

QString booleanText(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

FontTexts fontTexts(const QLabel* sample)
{
    const QFont font = sample->font();
    return {font.family(), QString::number(float(font.pointSizeF())), booleanText(font.bold()),
            booleanText(font.italic()), booleanText(font.strikeOut()), booleanText(font.underline()),
            QString::number(foreColor(sample))};
}

} // namespace

AppearancePanel::AppearancePanel(QWidget* dialog, std::vector<QLabel*>& captions, Ticker& ticker,
                                 const std::unique_ptr<CommonDialog>& dialogs, std::function<bool()> colourKeyed)
    : QGroupBox(dialog), m_ticker(ticker), m_dialogs(dialogs), m_colourKeyed(std::move(colourKeyed))
{
    placePanel(this, QStringLiteral("Frame1"), tr("外观"));
    createControls(captions);
    connectControls();
}

void AppearancePanel::createControls(std::vector<QLabel*>& captions)
{
    // The left column's rows are spaced so that the summary background's row fits in the box too.
    Picture5 = make<QWidget>(this, QStringLiteral("Picture5"), -150, 210, 4290, 2025);
    // It hides the part of the summary picture's preview that lies under it, behind its controls.
    Picture5->setAutoFillBackground(true);
    Picture1.assign(6, nullptr);
    const struct { int label; int box; const char* text; int labelTop; int boxTop; } rows[] = {
        {0, 0, QT_TR_NOOP("滚动条背景颜色-1"), 195, 105}, {1, 1, QT_TR_NOOP("滚动条背景颜色-2"), 570, 495},
        {10, 3, QT_TR_NOOP("新闻主题阴影颜色"), 945, 885}, {2, 2, QT_TR_NOOP("新闻摘要背景颜色"), 1770, 1710}};
    std::vector<QWidget*> boxes;
    std::vector<const QWidget*> boxCaptions;
    for (const auto& row : rows) {
        captions[size_t(row.label)] = caption(Picture5, indexed("Label1", row.label), tr(row.text), 345, row.labelTop);
        Picture1[size_t(row.box)] = colourBox(Picture5, row.box, 1860, row.boxTop);
        boxes.push_back(Picture1[size_t(row.box)]);
        boxCaptions.push_back(captions[size_t(row.label)]);
    }
    followCaptions(boxes, boxCaptions);
    cmdzy = make<QPushButton>(Picture5, QStringLiteral("cmdzy"), tr("新闻摘要字体"), 390, 1260, 1320, 375);
    Label2.assign(2, nullptr);
    Label2[1] = caption<ClickLabel>(Picture5, indexed("Label2", 1), tr("新闻摘要"), 1860, 1305);
    cmdnews = make<QPushButton>(Picture5, QStringLiteral("cmdnews"), tr("滚动新闻字体"), 2895, 75, 1320, 375);
    Cmdlogo = make<QPushButton>(Picture5, QStringLiteral("Cmdlogo"), tr("新闻LOGO图标"), 2895, 600, 1320, 375);
    Command2 = make<QPushButton>(Picture5, QStringLiteral("Command2"), tr("新闻摘要底图"), 2895, 1110, 1320, 375);
    captions[14] = caption(Picture5, indexed("Label1", 14), tr("随机显示时无效"), 2970, 1620);
    setForeColor(captions[14], 0x800000);
    createSamples();
    Piclogo = make<ClickLabel>(this, QStringLiteral("Piclogo"), 4140, 765, 1110, 540);
    picback = make<ClickLabel>(this, QStringLiteral("picback"), -2310, 1290, 8145, 870);
    picback->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picback->stackUnder(Picture5);
    Picture6 = make<QWidget>(this, QStringLiteral("Picture6"), 4065, 1290, 90, 870);
    Picture6->setAutoFillBackground(true);
    Picture12 = make<QWidget>(this, QStringLiteral("Picture12"), 90, 2175, 5730, 795);
    captions[15] = caption(Picture12, indexed("Label1", 15), tr("新闻主题颜色-1"), 105, 60);
    Picture1[4] = colourBox(Picture12, 4, 1620, 0);
    captions[16] = caption(Picture12, indexed("Label1", 16), tr("新闻主题颜色-2"), 105, 510);
    Picture1[5] = colourBox(Picture12, 5, 1620, 450);
    followCaptions({Picture1[4], Picture1[5]}, {captions[15], captions[16]});
    Chkbackpic = make<QCheckBox>(Picture12, QStringLiteral("Chkbackpic"), tr("随机显示新闻摘要底图"), 2700, 75, 2160, 255);
    chkmousedisp = make<QCheckBox>(Picture12, QStringLiteral("chkmousedisp"), tr("鼠标悬浮时显示新闻摘要"), 2700, 495, 2415, 225);
    createSchemeChoice();
    for (QWidget* clickable : std::initializer_list<QWidget*>{Label2[0], Label2[1], Piclogo, picback})
        clickable->setCursor(Qt::PointingHandCursor);
}

void AppearancePanel::createSamples()
{
    Picture3 = make<QWidget>(this, QStringLiteral("Picture3"), 4140, 150, 1665, 630);
    Label2[0] = caption<ClickLabel>(Picture3, indexed("Label2", 0), tr("新闻"), 0, 0);
    QFont sampleFont(QStringLiteral("黑体"), 24, QFont::Bold);
    Label2[0]->setFont(sampleFont);
    setForeColor(Label2[0], 0xFFFFFF);
    setBackColor(Label2[0], 0xFF0000);
    setForeColor(Label2[1], 0x800000);
    setBackColor(Label2[1], 0xE0E0E0);
    for (ClickLabel* sample : Label2) {
        sample->setFrameStyle(QFrame::Box | QFrame::Plain);
        sample->adjustSize();
    }
}

void AppearancePanel::createSchemeChoice()
{
    Picture9 = make<QWidget>(this, QStringLiteral("Picture9"), 165, 3045, 4905, 1020);
    const struct { const char* text; int left; int top; } schemes[] = {
        {QT_TR_NOOP("配色方案 1(深蓝)"), 0, 0}, {QT_TR_NOOP("配色方案 2(黄)"), 0, 330}, {QT_TR_NOOP("配色方案 3(红)"), 0, 645},
        {QT_TR_NOOP("配色方案 4(蓝)"), 2670, 0}, {QT_TR_NOOP("配色方案 5(黑白)"), 2670, 330}, {QT_TR_NOOP("自定义..."), 2670, 645}};
    for (int i = 0; i < 6; ++i)
        OptFa.push_back(make<QRadioButton>(Picture9, indexed("OptFa", i), tr(schemes[i].text),
                                           schemes[i].left, schemes[i].top, 1860, 270));
    OptFa[0]->setChecked(true);
    OptFa[5]->setEnabled(false);
}

void AppearancePanel::connectControls()
{
    for (int i = 0; i < int(OptFa.size()); ++i)
        connect(OptFa[size_t(i)], &QRadioButton::clicked, this, [this, i] { onSchemeClicked(i); });
    for (int i = 0; i < int(Picture1.size()); ++i)
        connect(Picture1[size_t(i)], &ClickLabel::clicked, this, [this, i] { onColorClicked(i); });
    connect(cmdnews, &QPushButton::clicked, this, &AppearancePanel::onTitleFontClicked);
    connect(Label2[0], &ClickLabel::clicked, this, &AppearancePanel::onTitleFontClicked);
    connect(cmdzy, &QPushButton::clicked, this, &AppearancePanel::onSummaryFontClicked);
    connect(Label2[1], &ClickLabel::clicked, this, &AppearancePanel::onSummaryFontClicked);
    connect(Cmdlogo, &QPushButton::clicked, this, &AppearancePanel::onChooseLogoClicked);
    connect(Piclogo, &ClickLabel::clicked, this, &AppearancePanel::onChooseLogoClicked);
    connect(Command2, &QPushButton::clicked, this, &AppearancePanel::onSummaryPictureClicked);
    connect(picback, &ClickLabel::clicked, this, &AppearancePanel::onSummaryPictureClicked);
    connect(Chkbackpic, &QCheckBox::clicked, this, &AppearancePanel::onRandomPictureClicked);
}

void AppearancePanel::load()
{
    loadColours();
    ChosenBackPicture = settings().mfBackpic;
    Chkbackpic->setChecked(settings().mfIfBackpic);
    onRandomPictureClicked();
    chkmousedisp->setChecked(settings().mfMouseDisp);
    loadLogo();
    loadScheme();
    loadSamples();
}

// The scheme's colours, and the summary background's, which no scheme sets.
void AppearancePanel::loadColours()
{
    showSchemeColours(BarColours::fromSettings());
    setBackColor(Picture1[2], settings().Color4);
}

// Without a logo of its own the bar shows the default one.
void AppearancePanel::loadLogo()
{
    const QString& path = settings().mfPicLogo;
    const QPixmap logo = settingsPicture(path.isEmpty() ? QStringLiteral("logo/VOXA-NEWS.gif") : path);
    if (!logo.isNull()) {
        Piclogo->setPixmap(logo);
        Piclogo->adjustSize();
    }
    setBackColor(Piclogo, settings().Color2);
}

void AppearancePanel::loadScheme()
{
    OptFa[5]->setEnabled(true);
    ChosenScheme = settings().mfPsfangan;
    bool isNumber = false;
    const int scheme = ChosenScheme.trimmed().toInt(&isNumber);
    if (isNumber && scheme >= 0 && scheme < int(OptFa.size())) {
        OptFa[size_t(scheme)]->setChecked(true);
        onSchemeClicked(scheme);
    }
}

void AppearancePanel::loadSamples()
{
    const SettingsRecord& s = settings();
    QFont news = Label2[0]->font();
    news.setFamily(s.NewsFontName);
    const double points = settingNumber(s.NewsFontSize);
    if (points > 0)
        news.setPointSizeF(points);
    news.setBold(settingBool(s.NewsFontBold));
    news.setItalic(settingBool(s.NewsFontItalic));
    news.setStrikeOut(settingBool(s.NewsFontStrikethru));
    news.setUnderline(settingBool(s.NewsFontUnderline));
    Label2[0]->setFont(news);
    setForeColor(Label2[0], settingColor(s.NewsForeColor));
    setBackColor(Label2[0], s.Color2);
    // The summary sample shows what the popup shows: its label's font once it is loaded.
    Label2[1]->setFont(m_ticker.summaryFont());
    setForeColor(Label2[1], m_ticker.summaryColor());
    setBackColor(Label2[1], s.Color4);
    for (ClickLabel* sample : Label2)
        sample->adjustSize();
}

void AppearancePanel::store(SettingsRecord& s) const
{
    const BarColours colours = shownColours();
    s.Color1 = colours.gradient1;
    s.Color2 = colours.gradient2;
    s.Color3 = colours.shadow;
    s.Color4 = backColor(Picture1[2]);
    s.Color5 = colours.panel2;
    s.Color6 = colours.panel1;
    s.mfPsfangan = ChosenScheme;
    s.mfMouseDisp = chkmousedisp->isChecked();
    s.mfIfBackpic = Chkbackpic->isChecked();
    s.mfBackpic = ChosenBackPicture;
    if (!ChosenLogoPath.isEmpty())
        s.mfPicLogo = seams::storedPicturePath(ChosenLogoPath);
}

void AppearancePanel::storeFonts(SettingsRecord& s) const
{
    const FontTexts news = fontTexts(Label2[0]);
    const FontTexts summary = fontTexts(Label2[1]);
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

// Choosing the stored scheme again changes nothing, which makes the selection made by loading a no-op.
void AppearancePanel::onSchemeClicked(int index)
{
    bool isNumber = false;
    const double chosen = ChosenScheme.trimmed().toDouble(&isNumber);
    if (isNumber && chosen == index)
        return;
    chooseScheme(index);
}

// The custom scheme keeps the colours the boxes show; the bar previews the scheme until Apply.
void AppearancePanel::chooseScheme(int index)
{
    ChosenScheme = QString::number(index);
    if (index != CustomScheme)
        showSchemeColours(Schemes[size_t(index)]);
    m_ticker.previewColours(shownColours());
}

void AppearancePanel::showSchemeColours(const BarColours& colours)
{
    setBackColor(Picture1[1], colours.gradient1);
    setBackColor(Picture1[0], colours.gradient2);
    setBackColor(Picture1[3], colours.shadow);
    setBackColor(Picture1[4], colours.panel2);
    setBackColor(Picture1[5], colours.panel1);
    setBackColor(Label2[0], colours.gradient2);
    setForeColor(Label2[0], colours.text);
    setBackColor(Piclogo, colours.gradient2);
}

BarColours AppearancePanel::shownColours() const
{
    return {backColor(Picture1[1]), backColor(Picture1[0]), backColor(Picture1[3]),
            backColor(Picture1[4]), backColor(Picture1[5]), foreColor(Label2[0])};
}

// Every box but the summary background's ends in the custom scheme and a restart, chosen or cancelled.
void AppearancePanel::onColorClicked(int index)
{
    ClickLabel* box = Picture1[size_t(index)];
    if (const std::optional<QColor> chosen = m_dialogs->chooseColor(window(), box->palette().color(QPalette::Window))) {
        const qint32 colour = bgrFromColor(*chosen);
        setBackColor(box, colour);
        if (index == 0) {
            setBackColor(Label2[0], colour);
            setBackColor(Piclogo, colour);
        } else if (index == 2) {
            setBackColor(Label2[1], colour);
        }
    }
    if (index == 2)
        return;
    OptFa[CustomScheme]->setChecked(true);
    chooseScheme(CustomScheme);
}

void AppearancePanel::onTitleFontClicked() { chooseFont(Label2[0]); }

void AppearancePanel::onSummaryFontClicked() { chooseFont(Label2[1]); }

void AppearancePanel::chooseFont(ClickLabel* sample)
{
    const CommonDialog::FontChoice current{sample->font(), sample->palette().color(QPalette::WindowText)};
    const std::optional<CommonDialog::FontChoice> chosen = m_dialogs->chooseFont(window(), current);
    if (!chosen)
        return;
    sample->setFont(chosen->font);
    setForeColor(sample, bgrFromColor(chosen->color));
    sample->adjustSize();
}


void AppearancePanel::onChooseLogoClicked()
{
    const QString path = m_dialogs->openFile(window(), seams::dataFile(QStringLiteral("logo")), tr(FileDialogTitle),
                                            tr("LOGO 文件 (*.gif);;所有文件 (*.*)"));
    const QPixmap logo(path);
    if (path.isEmpty() || logo.isNull())
        return;
    Piclogo->setPixmap(logo);
    Piclogo->adjustSize();
    ChosenLogoPath = path;
}

void AppearancePanel::onSummaryPictureClicked()
{
    const QString filter = m_colourKeyed()
        ? tr("图片文件 (*.png *.bmp);;所有文件 (*.*)")
        : tr("图片文件 (*.jpg);;所有文件 (*.*)");
    const QString path =
        m_dialogs->openFile(window(), seams::dataFile(QStringLiteral("BackPic")), tr(FileDialogTitle), filter);
    const QPixmap picture(path);
    if (path.isEmpty() || picture.isNull())
        return;
    picback->setPixmap(picture);
    ChosenBackPicture = seams::storedPicturePath(path);
}

void AppearancePanel::onRandomPictureClicked()
{
    const bool random = Chkbackpic->isChecked();
    Command2->setEnabled(!random);
    picback->setEnabled(!random);
    picback->setVisible(!random);
    Picture6->setVisible(!random);
    if (random)
        return;
    if (ChosenBackPicture.isEmpty())
        ChosenBackPicture = seams::storedPicturePath(numberedBackPicture(0));
    const QPixmap picture = settingsPicture(ChosenBackPicture);
    if (!picture.isNull())
        picback->setPixmap(picture);
}

QPixmap AppearancePanel::settingsPicture(const QString& path)
{
    return path.isEmpty() ? QPixmap() : QPixmap(seams::picturePath(path));
}
