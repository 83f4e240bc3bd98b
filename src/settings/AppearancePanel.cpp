/*
 * Builds the appearance panel's controls, fills them from the settings and writes them back. The
 * constructor lays out one grid in a fixed order and then connects the signals. load() copies the
 * settings into the colour boxes, samples, previews and scheme radios; store() and storeFonts()
 * read those widgets back, so the widgets themselves hold the pending choices, along with the
 * scheme, logo and picture strings. Choosing a scheme or clicking a bar colour box sends the
 * boxes' colours to the ticker's preview at once. Colours pass as the integers that bgrFromColor,
 * backColor and foreColor exchange.
 */
#include "settings/AppearancePanel.h"

#include "settings/ClickLabel.h"
#include "settings/PanelControls.h"
#include "core/PopupPicture.h"
#include "core/Seams.h"
#include "ui/SettingFonts.h"
#include "core/Settings.h"
#include "ticker/Ticker.h"
#include "settings/WidgetColours.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <array>

using namespace panelcontrols;

namespace {

// Schemes 0..4; scheme 5 is the user's own colours.
constexpr std::array<BarColours, 5> Schemes = {{
    {0x400000, 0x804000, 0x000000, 0x80FFFF, 0x00FFFF, 16777215},
    {0x04B7FB, 0x80FFFF, 0xC0C0C0, 0x8080FF, 0x0000FF, 0},
    {0x000080, 0x0000FF, 0x000000, 0x80FFFF, 0x00FFFF, 16777215},
    {0xA00000, 0xFF8000, 0x000000, 0x80FFFF, 0x00FFFF, 16777215},
    {0x000000, 0xC0C0C0, 0x000000, 0xFFFFFF, 0xEFEFEF, 16777215},
}};

// The index of the sixth radio, which has no entry in Schemes, so chooseScheme must never index
// Schemes with it.
constexpr int CustomScheme = 5;

// The pictures' previews show what fits in them, in device-independent pixels.
constexpr QSize LogoPreviewSize(100, 36);
// Room for a corner only: the summary picture is set unscaled, and the label's top-left alignment
// shows its top-left part.
constexpr QSize SummaryPreviewSize(112, 58);

// Marked for translation here, but translated with tr() at each use, under this panel's context.
const char* const FileDialogTitle = QT_TRANSLATE_NOOP("AppearancePanel", "打开文件");

// The font keys of one sample, in the text forms the settings keep.
struct FontTexts {
    QString name, size, bold, italic, strikethru, underline, color;
};

// True is written as "-1" and false as "0", the text forms the font keys keep; loadSamples later
// hands these to settingBool.
QString booleanText(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

// Reads the whole font back from the sample, so a font set by chooseFont or loadSamples is stored
// as shown. Example: a bold 10.5-point font gives size "10.5" and bold "-1"; the colour is the
// sample's foreground integer.
FontTexts fontTexts(const QLabel* sample)
{
    const QFont font = sample->font();
    return {font.family(), QString::number(float(font.pointSizeF())), booleanText(font.bold()),
            booleanText(font.italic()), booleanText(font.strikeOut()), booleanText(font.underline()),
            QString::number(foreColor(sample))};
}

} // namespace

// dialogs is held by reference to the owner's unique_ptr, so a CommonDialog put into it later is
// the one each chooser calls; that unique_ptr must outlive the panel.
AppearancePanel::AppearancePanel(QWidget* parent, Ticker& ticker, const std::unique_ptr<CommonDialog>& dialogs,
                                 std::function<bool()> colourKeyed)
    : QGroupBox(tr("外观"), parent), m_ticker(ticker), m_dialogs(dialogs), m_colourKeyed(std::move(colourKeyed))
{
    setObjectName(QStringLiteral("appearancePanel"));
    // Captions and colour boxes on the left, the buttons beside them, the samples and pictures right;
    // the schemes below in two columns.
    auto* grid = new QGridLayout(this);
    // The order matters: createPictures uses the logo and picture buttons' texts and frames
    // m_summarySample, so createColourRows and createButtonColumn must come first, and
    // connectControls needs every widget.
    createColourRows(grid);
    createButtonColumn(grid);
    createPictures(grid);
    createSchemeChoice(grid);
    // Column 3, the samples and pictures, takes the spare width, and an empty row after the last
    // one (row 10, the schemes ending at row 9) takes the spare height, keeping the controls at
    // the top.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(grid->rowCount(), 1);
    connectControls();
}

// The colour rows, the summary's font button and sample among them.
void AppearancePanel::createColourRows(QGridLayout* grid)
{
    // Row 3 is left out here; the summary font button and sample fill it below. Each box goes into
    // m_colourBoxes at its enum value, which connectControls casts back with ColourBox(i).
    const struct { ColourBox box; const char* name; const char* text; int row; } rows[] = {
        {BarBackground1, "barBackground1", QT_TR_NOOP("滚动条背景颜色-1"), 0},
        {BarBackground2, "barBackground2", QT_TR_NOOP("滚动条背景颜色-2"), 1},
        {Shadow, "shadow", QT_TR_NOOP("新闻主题阴影颜色"), 2},
        {SummaryBackground, "summaryBackground", QT_TR_NOOP("新闻摘要背景颜色"), 4},
        {PanelColour1, "panelColour1", QT_TR_NOOP("新闻主题颜色-1"), 5},
        {PanelColour2, "panelColour2", QT_TR_NOOP("新闻主题颜色-2"), 6}};
    for (const auto& row : rows) {
        const QString role = QLatin1String(row.name);
        auto* caption = named<QLabel>(this, role + QStringLiteral("Caption"), tr(row.text));
        ClickLabel* box = colourBox(this, role + QStringLiteral("Box"));
        // The box has no text of its own, so screen readers get its caption's text.
        box->setAccessibleName(caption->text());
        m_colourBoxes[row.box] = box;
        grid->addWidget(caption, row.row, 0);
        grid->addWidget(box, row.row, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_summaryFontButton = named<QPushButton>(this, QStringLiteral("summaryFontButton"), tr("新闻摘要字体"));
    m_summarySample = named<ClickLabel>(this, QStringLiteral("summarySample"), tr("新闻摘要"));
    setForeColor(m_summarySample, 0x800000);
    setBackColor(m_summarySample, 0xE0E0E0);
    grid->addWidget(m_summaryFontButton, 3, 0);
    grid->addWidget(m_summarySample, 3, 1, Qt::AlignLeft | Qt::AlignVCenter);
}

// The font, logo and picture buttons and the check boxes of the summary.
void AppearancePanel::createButtonColumn(QGridLayout* grid)
{
    m_titleFontButton = named<QPushButton>(this, QStringLiteral("titleFontButton"), tr("滚动新闻字体"));
    m_logoButton = named<QPushButton>(this, QStringLiteral("logoButton"), tr("新闻LOGO图标"));
    m_summaryPictureButton = named<QPushButton>(this, QStringLiteral("summaryPictureButton"), tr("新闻摘要底图"));
    // Coloured like the summary sample's text; it sits under the summary picture button, which
    // onRandomPictureClicked disables while the random check is on.
    auto* randomNote = named<QLabel>(this, QStringLiteral("randomPictureNote"), tr("随机显示时无效"));
    setForeColor(randomNote, 0x800000);
    m_randomPictureCheck = named<QCheckBox>(this, QStringLiteral("randomPictureCheck"), tr("随机显示新闻摘要底图"));
    m_summaryOnHoverCheck = named<QCheckBox>(this, QStringLiteral("summaryOnHoverCheck"), tr("鼠标悬浮时显示新闻摘要"));
    grid->addWidget(m_titleFontButton, 0, 2);
    grid->addWidget(m_logoButton, 1, 2);
    grid->addWidget(m_summaryPictureButton, 3, 2);
    grid->addWidget(randomNote, 4, 2);
    // The two check boxes span columns 2 and 3, reaching under the pictures' column.
    grid->addWidget(m_randomPictureCheck, 5, 2, 1, 2);
    grid->addWidget(m_summaryOnHoverCheck, 6, 2, 1, 2);
}

// Right of the buttons: the title sample, the logo and the summary's picture, each clicked as its
// button is.
void AppearancePanel::createPictures(QGridLayout* grid)
{
    m_titleSample = named<ClickLabel>(this, QStringLiteral("titleSample"), tr("新闻"));
    // A starting look only: loadSamples builds on this font, keeping its size when the stored size
    // is not above 0, and replaces both colours.
    m_titleSample->setFont(QFont(QStringLiteral("黑体"), 24, QFont::Bold));
    setForeColor(m_titleSample, 0xFFFFFF);
    setBackColor(m_titleSample, 0xFF0000);
    m_logoPreview = named<ClickLabel>(this, QStringLiteral("logoPreview"));
    m_logoPreview->setFixedSize(LogoPreviewSize);
    // The preview has no text, so it takes the button's caption as its accessible name;
    // m_logoButton must already exist.
    m_logoPreview->setAccessibleName(m_logoButton->text());
    m_summaryPicturePreview = named<ClickLabel>(this, QStringLiteral("summaryPicturePreview"));
    // A corner of the picture, as much as the box shows; hidden, it keeps its room.
    m_summaryPicturePreview->setFixedSize(SummaryPreviewSize);
    m_summaryPicturePreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_summaryPicturePreview->setAccessibleName(m_summaryPictureButton->text());
    keepRoomWhenHidden(m_summaryPicturePreview);
    for (ClickLabel* sample : {m_titleSample, m_summarySample})
        sample->setFrameStyle(QFrame::Box | QFrame::Plain);
    for (ClickLabel* clickable : {m_titleSample, m_summarySample, m_logoPreview, m_summaryPicturePreview})
        clickable->setCursor(Qt::PointingHandCursor);
    // The title sample spans rows 0 and 1 beside the font and logo buttons; the picture preview
    // spans rows 3 and 4.
    grid->addWidget(m_titleSample, 0, 3, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(m_logoPreview, 2, 3, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(m_summaryPicturePreview, 3, 3, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
}

void AppearancePanel::createSchemeChoice(QGridLayout* grid)
{
    const struct { const char* name; const char* text; } schemes[] = {
        {"scheme1Radio", QT_TR_NOOP("配色方案 1(深蓝)")}, {"scheme2Radio", QT_TR_NOOP("配色方案 2(黄)")},
        {"scheme3Radio", QT_TR_NOOP("配色方案 3(红)")},   {"scheme4Radio", QT_TR_NOOP("配色方案 4(蓝)")},
        {"scheme5Radio", QT_TR_NOOP("配色方案 5(黑白)")}, {"customSchemeRadio", QT_TR_NOOP("自定义...")}};
    // The six radios fill rows 7 to 9 in two columns: i % 3 gives the row and i < 3 the column.
    // Example: i = 4, scheme 5, lands in row 8, column 2; the custom radio, i = 5, in row 9,
    // column 2.
    constexpr int FirstRow = 7;
    for (int i = 0; i < 6; ++i) {
        m_schemeRadios[size_t(i)] = named<QRadioButton>(this, QLatin1String(schemes[i].name), tr(schemes[i].text));
        grid->addWidget(m_schemeRadios[size_t(i)], FirstRow + i % 3, i < 3 ? 0 : 2, 1, 2);
    }
    // Scheme 1 is checked before load; the custom radio stays disabled until loadScheme enables
    // it.
    m_schemeRadios[0]->setChecked(true);
    m_schemeRadios[CustomScheme]->setEnabled(false);
}

void AppearancePanel::connectControls()
{
    for (int i = 0; i < int(m_schemeRadios.size()); ++i)
        connect(m_schemeRadios[size_t(i)], &QRadioButton::clicked, this, [this, i] { onSchemeClicked(i); });
    for (int i = 0; i < int(m_colourBoxes.size()); ++i)
        connect(m_colourBoxes[size_t(i)], &ClickLabel::clicked, this, [this, i] { onColourBoxClicked(ColourBox(i)); });
    const std::pair<QPushButton*, ClickLabel*> fonts[] = {{m_titleFontButton, m_titleSample},
                                                          {m_summaryFontButton, m_summarySample}};
    for (const auto& [button, sample] : fonts) {
        // The init-capture copies the pointer out of the structured binding; the button and its
        // sample open the same font chooser.
        connect(button, &QPushButton::clicked, this, [this, sample = sample] { chooseFont(sample); });
        connect(sample, &ClickLabel::clicked, this, [this, sample = sample] { chooseFont(sample); });
    }
    // The previews act as second buttons for their pickers.
    connect(m_logoButton, &QPushButton::clicked, this, &AppearancePanel::onChooseLogoClicked);
    connect(m_logoPreview, &ClickLabel::clicked, this, &AppearancePanel::onChooseLogoClicked);
    connect(m_summaryPictureButton, &QPushButton::clicked, this, &AppearancePanel::onSummaryPictureClicked);
    connect(m_summaryPicturePreview, &ClickLabel::clicked, this, &AppearancePanel::onSummaryPictureClicked);
    connect(m_randomPictureCheck, &QCheckBox::clicked, this, &AppearancePanel::onRandomPictureClicked);
}

void AppearancePanel::load()
{
    // The order matters: loadColours fills the boxes before loadScheme, whose selection of the
    // stored scheme returns early and so keeps those colours; loadSamples runs last and overrides
    // the title sample colours that showSchemeColours set.
    loadColours();
    // Set before onRandomPictureClicked, which previews this picture or, if it is empty, puts the
    // first numbered picture in its place.
    m_chosenBackPicture = settings().summaryPicture;
    m_randomPictureCheck->setChecked(settings().randomSummaryPicture);
    // Called directly because setChecked emits no clicked signal; otherwise the picture button and
    // preview would keep their former state.
    onRandomPictureClicked();
    m_summaryOnHoverCheck->setChecked(settings().summaryOnHover);
    loadLogo();
    loadScheme();
    loadSamples();
}

// The scheme's colours, and the summary background's, which no scheme sets.
void AppearancePanel::loadColours()
{
    // The stored bar colours go into the boxes as if they were a scheme, so a custom scheme shows
    // as the user left it.
    showSchemeColours(BarColours::fromSettings());
    setBackColor(m_colourBoxes[SummaryBackground], settings().summaryBackColor);
}

// Without a logo of its own the bar shows the default one.
void AppearancePanel::loadLogo()
{
    const QString& path = settings().logoPicture;
    // A stored path that fails to load leaves the preview's previous picture.
    const QPixmap logo = settingsPicture(path.isEmpty() ? QStringLiteral("logo/VOXA-NEWS.gif") : path);
    if (!logo.isNull())
        showLogo(logo);
    // The preview's background is the bar's gradient end, the same colour BarBackground1's box
    // shows.
    setBackColor(m_logoPreview, settings().barGradientEnd);
}

void AppearancePanel::loadScheme()
{
    // Enabled only here, so before the first load the custom radio cannot be clicked.
    m_schemeRadios[CustomScheme]->setEnabled(true);
    m_chosenScheme = settings().colorScheme;
    bool isNumber = false;
    // Only a whole number from 0 to 5, after trimming, selects a radio; anything else leaves the
    // radios as they were, while m_chosenScheme keeps the stored text for store. Example: " 3"
    // checks the fourth radio, "7" none.
    const int scheme = m_chosenScheme.trimmed().toInt(&isNumber);
    if (isNumber && scheme >= 0 && scheme < int(m_schemeRadios.size())) {
        m_schemeRadios[size_t(scheme)]->setChecked(true);
        onSchemeClicked(scheme);
    }
}

void AppearancePanel::loadSamples()
{
    const SettingsRecord& s = settings();
    QFont news = m_titleSample->font();
    news.setFamily(s.titleFontName);
    // A stored size of 0 or below, as settingNumber reads it, keeps the sample's current point
    // size.
    const double points = settingNumber(s.titleFontSize);
    if (points > 0)
        news.setPointSizeF(points);
    news.setBold(settingBool(s.titleFontBold));
    news.setItalic(settingBool(s.titleFontItalic));
    news.setStrikeOut(settingBool(s.titleFontStrikeOut));
    news.setUnderline(settingBool(s.titleFontUnderline));
    m_titleSample->setFont(news);
    setForeColor(m_titleSample, settingColor(s.titleTextColor));
    setBackColor(m_titleSample, s.barGradientEnd);
    // The summary sample shows what the popup shows: its label's font once it is loaded.
    m_summarySample->setFont(m_ticker.summaryFont());
    setForeColor(m_summarySample, m_ticker.summaryColor());
    setBackColor(m_summarySample, s.summaryBackColor);
}

void AppearancePanel::store(SettingsRecord& s) const
{
    // colours.text is not stored here; storeFonts writes the same title sample colour as
    // titleTextColor.
    const BarColours colours = shownColours();
    s.barGradientStart = colours.gradient1;
    s.barGradientEnd = colours.gradient2;
    s.shadowColor = colours.shadow;
    s.summaryBackColor = backColor(m_colourBoxes[SummaryBackground]);
    s.feedPanelGradientEnd = colours.panel2;
    s.feedPanelGradientStart = colours.panel1;
    // The scheme is stored as the text chooseScheme wrote, or as loaded when no scheme was chosen
    // in this opening.
    s.colorScheme = m_chosenScheme;
    s.summaryOnHover = m_summaryOnHoverCheck->isChecked();
    s.randomSummaryPicture = m_randomPictureCheck->isChecked();
    s.summaryPicture = m_chosenBackPicture;
    // Without a logo chosen in this opening, s keeps whatever logoPicture it already holds.
    if (!m_chosenLogoPath.isEmpty())
        s.logoPicture = seams::storedPicturePath(m_chosenLogoPath);
}

void AppearancePanel::storeFonts(SettingsRecord& s) const
{
    // Both samples are read back whole, so their current fonts are stored even if neither chooser
    // was opened.
    const FontTexts news = fontTexts(m_titleSample);
    const FontTexts summary = fontTexts(m_summarySample);
    s.titleFontName = news.name;
    s.titleFontSize = news.size;
    s.titleFontBold = news.bold;
    s.titleFontItalic = news.italic;
    s.titleFontStrikeOut = news.strikethru;
    s.titleFontUnderline = news.underline;
    s.titleTextColor = news.color;
    s.summaryFontName = summary.name;
    s.summaryFontSize = summary.size;
    s.summaryFontBold = summary.bold;
    s.summaryFontItalic = summary.italic;
    s.summaryFontStrikeOut = summary.strikethru;
    s.summaryFontUnderline = summary.underline;
    s.summaryTextColor = summary.color;
}

// Choosing the stored scheme again changes nothing, which makes the selection made by loading a no-op.
void AppearancePanel::onSchemeClicked(int index)
{
    bool isNumber = false;
    // Compared as numbers, so a stored "1.0" counts as scheme 1; unparsable text never matches,
    // and any click then chooses.
    const double chosen = m_chosenScheme.trimmed().toDouble(&isNumber);
    if (isNumber && chosen == index)
        return;
    chooseScheme(index);
}

// The custom scheme keeps the colours the boxes show; the bar previews the scheme until Apply.
void AppearancePanel::chooseScheme(int index)
{
    // Example: index 2 writes "2" and shows Schemes[2]'s colours.
    m_chosenScheme = QString::number(index);
    // The custom scheme has no entry in Schemes; its colours are whatever the boxes hold.
    if (index != CustomScheme)
        showSchemeColours(Schemes[size_t(index)]);
    // The preview goes to the ticker on every choice, the custom one included.
    m_ticker.previewColours(shownColours());
}

void AppearancePanel::showSchemeColours(const BarColours& colours)
{
    // BarBackground2 shows gradient1 and BarBackground1 gradient2, PanelColour1 panel2 and
    // PanelColour2 panel1; shownColours reads them back the same way, so a round trip keeps each
    // field.
    setBackColor(m_colourBoxes[BarBackground2], colours.gradient1);
    setBackColor(m_colourBoxes[BarBackground1], colours.gradient2);
    setBackColor(m_colourBoxes[Shadow], colours.shadow);
    setBackColor(m_colourBoxes[PanelColour1], colours.panel2);
    setBackColor(m_colourBoxes[PanelColour2], colours.panel1);
    // The title sample and logo preview take gradient2, the same colour as BarBackground1's box,
    // which onColourBoxClicked keeps in step.
    setBackColor(m_titleSample, colours.gradient2);
    setForeColor(m_titleSample, colours.text);
    setBackColor(m_logoPreview, colours.gradient2);
}

BarColours AppearancePanel::shownColours() const
{
    return {backColor(m_colourBoxes[BarBackground2]), backColor(m_colourBoxes[BarBackground1]),
            backColor(m_colourBoxes[Shadow]),         backColor(m_colourBoxes[PanelColour1]),
            backColor(m_colourBoxes[PanelColour2]),   foreColor(m_titleSample)};
}

// Every box but the summary background's ends in the custom scheme and a restart, chosen or cancelled.
void AppearancePanel::onColourBoxClicked(ColourBox index)
{
    ClickLabel* box = m_colourBoxes[index];
    // The dialog starts at the box's current colour; an empty optional means cancelled and leaves
    // every colour as it was.
    if (const std::optional<QColor> chosen = m_dialogs->chooseColor(window(), box->palette().color(QPalette::Window))) {
        const qint32 colour = bgrFromColor(*chosen);
        setBackColor(box, colour);
        // Only these two boxes paint other widgets: BarBackground1 the title sample and logo
        // preview, SummaryBackground the summary sample.
        if (index == BarBackground1) {
            setBackColor(m_titleSample, colour);
            setBackColor(m_logoPreview, colour);
        } else if (index == SummaryBackground) {
            setBackColor(m_summarySample, colour);
        }
    }
    // The summary background belongs to no scheme, so it changes neither the radio nor the
    // preview.
    if (index == SummaryBackground)
        return;
    // Reached on cancel too, so clicking any bar colour box selects the custom radio and previews
    // the boxes on the ticker.
    m_schemeRadios[CustomScheme]->setChecked(true);
    chooseScheme(CustomScheme);
}

void AppearancePanel::chooseFont(ClickLabel* sample)
{
    // The dialog starts from the sample's font and text colour; cancelling leaves the sample
    // unchanged.
    const CommonDialog::FontChoice current{sample->font(), sample->palette().color(QPalette::WindowText)};
    const std::optional<CommonDialog::FontChoice> chosen = m_dialogs->chooseFont(window(), current);
    if (!chosen)
        return;
    sample->setFont(chosen->font);
    // The chosen colour becomes the sample's text colour, which storeFonts later writes as its
    // colour key.
    setForeColor(sample, bgrFromColor(chosen->color));
}

void AppearancePanel::onChooseLogoClicked()
{
    const QString path = m_dialogs->openFile(window(), seams::dataFile(QStringLiteral("logo")), tr(FileDialogTitle),
                                            tr("LOGO 文件 (*.gif);;所有文件 (*.*)"));
    const QPixmap logo(path);
    // A cancelled dialog gives an empty path, and a file that is no image a null pixmap; either
    // leaves the choice unchanged.
    if (path.isEmpty() || logo.isNull())
        return;
    showLogo(logo);
    // The raw path is kept; store turns it into the stored form with storedPicturePath.
    m_chosenLogoPath = path;
}

// A logo larger than its preview is shown scaled down, whole.
void AppearancePanel::showLogo(const QPixmap& logo)
{
    // Example: a 120×30 logo exceeds the 100-pixel width and is scaled to 100×25; an 80×30 one is
    // shown unscaled.
    const bool fits = logo.width() <= LogoPreviewSize.width() && logo.height() <= LogoPreviewSize.height();
    m_logoPreview->setPixmap(fits ? logo : logo.scaled(LogoPreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void AppearancePanel::onSummaryPictureClicked()
{
    // The filter follows whether the pictures are colour-keyed as the dialog stands at this click,
    // not as it stood at load.
    const QString filter = m_colourKeyed()
        ? tr("图片文件 (*.png *.bmp);;所有文件 (*.*)")
        : tr("图片文件 (*.jpg);;所有文件 (*.*)");
    const QString path =
        m_dialogs->openFile(window(), seams::dataFile(QStringLiteral("BackPic")), tr(FileDialogTitle), filter);
    const QPixmap picture(path);
    if (path.isEmpty() || picture.isNull())
        return;
    m_summaryPicturePreview->setPixmap(picture);
    // Unlike the logo, the picture is kept in stored form at once, and store copies it as it is.
    m_chosenBackPicture = seams::storedPicturePath(path);
}

void AppearancePanel::onRandomPictureClicked()
{
    const bool random = m_randomPictureCheck->isChecked();
    // While random is on, the button and preview are disabled and the preview hidden;
    // keepRoomWhenHidden keeps its place in the grid.
    m_summaryPictureButton->setEnabled(!random);
    m_summaryPicturePreview->setEnabled(!random);
    m_summaryPicturePreview->setVisible(!random);
    if (random)
        return;
    // Leaving random with no picture chosen picks the first numbered picture, which store then
    // writes as summaryPicture.
    if (m_chosenBackPicture.isEmpty())
        m_chosenBackPicture = seams::storedPicturePath(numberedBackPicture(0));
    // A path that loads nothing keeps the previous preview.
    const QPixmap picture = settingsPicture(m_chosenBackPicture);
    if (!picture.isNull())
        m_summaryPicturePreview->setPixmap(picture);
}

QPixmap AppearancePanel::settingsPicture(const QString& path)
{
    // An empty path gives a null pixmap without a file lookup; any other goes through
    // seams::picturePath.
    return path.isEmpty() ? QPixmap() : QPixmap(seams::picturePath(path));
}
