// The controls of the settings dialog at their places (twips, relative to their container).

#include "settings/frmconfig.h"

#include "core/Units.h"
#include "settings/ClickLabel.h"
#include "settings/WidgetColours.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTreeWidget>

namespace {

// Layout values are in twips; every position and size goes through twipsToPixels.
void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

// The new widget gets the parent passed in, so Qt deletes it together with the dialog.
template <class Widget>
Widget* make(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    place(widget, left, top, width, height);
    return widget;
}

// This overload is for widgets that take a text through setText, such as buttons, check boxes and
// line edits.
template <class Widget>
Widget* make(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width, int height)
{
    Widget* widget = make<Widget>(parent, name, left, top, width, height);
    widget->setText(caption);
    return widget;
}

// A label that takes the size of its caption.
template <class Label = QLabel>
Label* caption(QWidget* parent, const QString& name, const QString& text, int left, int top)
{
    auto* label = new Label(text, parent);
    label->setObjectName(name);
    label->move(twipsToPixels(left), twipsToPixels(top));
    // The size comes from the text, so no width is given. fitCaptions still checks the label
    // against its holder.
    label->adjustSize();
    return label;
}

// One of the five panels; they all stand at the same place.
QGroupBox* panel(QWidget* window, const QString& name, const QString& title)
{
    // All five panels share this geometry of 5970×4140 twips at 1905,105, so only which one is
    // shown tells them apart.
    auto* frame = make<QGroupBox>(window, name, 1905, 105, 5970, 4140);
    frame->setTitle(title);
    return frame;
}

// For example, indexed("Picture1", 3) gives "Picture1(3)".
QString indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

// A colour box: a sunken frame showing one colour.
ClickLabel* colourBox(QWidget* parent, int index, int left, int top)
{
    // Every colour box is 615×285 twips and starts with background 0.
    auto* box = make<ClickLabel>(parent, indexed("Picture1", index), left, top, 615, 285);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setBackColor(box, 0);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

QSlider* slider(QWidget* parent, const QString& name, int top)
{
    auto* control = make<QSlider>(parent, name, 1935, top, 3195, 240);
    control->setOrientation(Qt::Horizontal);
    // Each slider covers 0..10. Apply scales the position into the setting, and the echo label
    // shows the raw position.
    control->setRange(0, 10);
    control->setSingleStep(1);
    control->setPageStep(5);
    control->setTickPosition(QSlider::TicksBelow);
    return control;
}

ClickLabel* link(QWidget* parent, const QString& name, const QString& text, int left, int top)
{
    ClickLabel* label = caption<ClickLabel>(parent, name, text, left, top);
    setForeColor(label, 0xFF0000);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

void frmconfig::createControls()
{
    TreeView1 = make<QTreeWidget>(this, QStringLiteral("TreeView1"), 15, 15, 1815, 4890);
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    Picture10 = make<QWidget>(this, QStringLiteral("Picture10"), 1845, 135, 165, 4320);
    // The divider named Frame5 is a sunken vertical line inside Picture10. Its top of -30 places
    // it slightly above the holder's top edge.
    auto* divider = make<QFrame>(Picture10, QStringLiteral("Frame5"), 30, -30, 225, 4140);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    Frame5 = divider;
    Frame1 = panel(this, QStringLiteral("Frame1"), QStringLiteral("外观"));
    Frame6 = panel(this, QStringLiteral("Frame6"), QStringLiteral("特效"));
    Frame2 = panel(this, QStringLiteral("Frame2"), QStringLiteral("位置"));
    Frame3 = panel(this, QStringLiteral("Frame3"), QStringLiteral("定时"));
    Frame4 = panel(this, QStringLiteral("Frame4"), QStringLiteral("说明"));
    // The order matters: index 0 is Apply and index 1 is Save, which is how Command1_Click tells
    // them apart.
    Command1 = {make<QPushButton>(this, indexed("Command1", 0), QStringLiteral("应用(&A)"), 3855, 4425, 990, 375),
                make<QPushButton>(this, indexed("Command1", 1), QStringLiteral("保存(&S)"), 5077, 4425, 990, 375)};
    Command3 = make<QPushButton>(this, QStringLiteral("Command3"), QStringLiteral("取消(&C)"), 6300, 4425, 990, 375);
    // With autoDefault off, pressing Enter in a field of the dialog does not press Apply, Save or
    // Cancel.
    for (QPushButton* button : {Command1[0], Command1[1], Command3})
        button->setAutoDefault(false);
    // The panel builders write Label1 by index, so it must have all 17 places before they run.
    Label1.assign(17, nullptr);
    createAppearancePanel();
    createEffectsPanel();
    createPositionPanel();
    createTimingPanel();
    createAboutPanel();
    // This runs last so that every caption of every panel already exists when it measures them.
    fitCaptions();
}

void frmconfig::createAppearancePanel()
{
    Picture5 = make<QWidget>(Frame1, QStringLiteral("Picture5"), -150, 210, 4290, 2025);
    Picture1.assign(6, nullptr);
    // Each row pairs a caption with a colour box at the same height. Box 2, the summary
    // background, sits below the summary font row.
    const struct { int label; int box; const char* text; int labelTop; int boxTop; } rows[] = {
        {0, 0, "滚动条背景颜色-1", 195, 105}, {1, 1, "滚动条背景颜色-2", 630, 555},
        {10, 3, "新闻主题阴影颜色", 1080, 1020}, {2, 2, "新闻摘要背景颜色", 2220, 2160}};
    for (const auto& row : rows) {
        // The captions are UTF-8 literals held in char arrays, hence fromUtf8.
        Label1[row.label] = caption(Picture5, indexed("Label1", row.label), QString::fromUtf8(row.text), 345, row.labelTop);
        Picture1[row.box] = colourBox(Picture5, row.box, 1860, row.boxTop);
    }
    cmdzy = make<QPushButton>(Picture5, QStringLiteral("cmdzy"), QStringLiteral("新闻摘要字体"), 390, 1440, 1320, 375);
    Label2.assign(2, nullptr);
    // Label2[1] is the summary font sample. Label2[0], the ticker sample, goes into Picture3
    // further down.
    Label2[1] = caption<ClickLabel>(Picture5, indexed("Label2", 1), QStringLiteral("新闻摘要"), 1860, 1485);
    cmdnews = make<QPushButton>(Picture5, QStringLiteral("cmdnews"), QStringLiteral("滚动新闻字体"), 2895, 75, 1320, 375);
    Cmdlogo = make<QPushButton>(Picture5, QStringLiteral("Cmdlogo"), QStringLiteral("新闻LOGO图标"), 2895, 600, 1320, 375);
    Command2 = make<QPushButton>(Picture5, QStringLiteral("Command2"), QStringLiteral("新闻摘要底图"), 2895, 1110, 1320, 375);
    Label1[14] = caption(Picture5, indexed("Label1", 14), QStringLiteral("随机显示时无效"), 2970, 1620);
    setForeColor(Label1[14], 0x800000);
    Picture3 = make<QWidget>(Frame1, QStringLiteral("Picture3"), 4140, 150, 1665, 630);
    Label2[0] = caption<ClickLabel>(Picture3, indexed("Label2", 0), QStringLiteral("新闻"), 0, 0);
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
    Piclogo = make<ClickLabel>(Frame1, QStringLiteral("Piclogo"), 4140, 765, 1110, 540);
    // The background picture starts far left of the panel and is aligned to its top-left.
    // Chkbackpic_Click hides it together with the strip Picture6 when random mode is on.
    picback = make<ClickLabel>(Frame1, QStringLiteral("picback"), -2310, 1290, 8145, 870);
    picback->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture6 = make<QWidget>(Frame1, QStringLiteral("Picture6"), 4065, 1290, 90, 870);
    Picture6->setAutoFillBackground(true);
    Picture12 = make<QWidget>(Frame1, QStringLiteral("Picture12"), 90, 2175, 5730, 795);
    Label1[15] = caption(Picture12, indexed("Label1", 15), QStringLiteral("新闻主题颜色-1"), 105, 60);
    Picture1[4] = colourBox(Picture12, 4, 1620, 0);
    Label1[16] = caption(Picture12, indexed("Label1", 16), QStringLiteral("新闻主题颜色-2"), 105, 510);
    Picture1[5] = colourBox(Picture12, 5, 1620, 450);
    Chkbackpic = make<QCheckBox>(Picture12, QStringLiteral("Chkbackpic"), QStringLiteral("随机显示新闻摘要底图"), 2700, 75, 2160, 255);
    chkmousedisp = make<QCheckBox>(Picture12, QStringLiteral("chkmousedisp"), QStringLiteral("鼠标悬浮时显示新闻摘要"), 2700, 495, 2415, 225);
    Picture9 = make<QWidget>(Frame1, QStringLiteral("Picture9"), 165, 3045, 4905, 1020);
    const struct { const char* text; int left; int top; } schemes[] = {
        {"配色方案 1(深蓝)", 0, 0}, {"配色方案 2(黄)", 0, 330}, {"配色方案 3(红)", 0, 645},
        {"配色方案 4(蓝)", 2670, 0}, {"配色方案 5(黑白)", 2670, 330}, {"自定义...", 2670, 645}};
    // Radio buttons 0..4 are the presets, and button 5 is the custom scheme at CustomScheme.
    for (int i = 0; i < 6; ++i)
        OptFa.push_back(make<QRadioButton>(Picture9, indexed("OptFa", i), QString::fromUtf8(schemes[i].text),
                                           schemes[i].left, schemes[i].top, 1860, 270));
    OptFa[0]->setChecked(true);
    // The custom button is disabled, so it is selected only by Picture1_Click. setChecked still
    // works on a disabled button.
    OptFa[5]->setEnabled(false);
    for (QWidget* clickable : std::initializer_list<QWidget*>{Label2[0], Label2[1], Piclogo, picback})
        clickable->setCursor(Qt::PointingHandCursor);
}

void frmconfig::createEffectsPanel()
{
    Picture15 = make<QWidget>(Frame6, QStringLiteral("Picture15"), 720, 360, 4755, 3345);
    // Every box is 4000 twips wide unless a width is given. Only chkAbd is given more, for its
    // long caption.
    const auto box = [this](const char* name, const char* text, int top, int width = 4000) {
        return make<QCheckBox>(Picture15, QLatin1String(name), QString::fromUtf8(text), 90, top, width, 255);
    };
    Chklogo = box("Chklogo", "显示新闻LOGO图标", 90);
    ChknewsZT = box("ChknewsZT", "显示新闻主题框", 510);
    chktop = box("chktop", "始终在最前端显示新闻", 945);
    chkmouse = box("chkmouse", "鼠标悬浮时新闻暂停滚动", 1365);
    Chktran = box("Chktran", "新闻标题淡入淡出", 1755);
    Chktran2 = box("Chktran2", "新闻摘要淡入淡出", 2175);
    chkAbd = box("chkAbd", "显示在其它窗口之外(IE等窗口最大化时不会遮挡)", 2610, 4650);
}

void frmconfig::createPositionPanel()
{
    Picture16 = make<QWidget>(Frame2, QStringLiteral("Picture16"), 705, 345, 2760, 660);
    // Index 0 is top and index 1 is bottom. copyControls stores mfTop from index 0 alone.
    Option4 = {make<QRadioButton>(Picture16, indexed("Option4", 0), QStringLiteral("新闻显示在上端"), 45, 60, 2400, 255),
               make<QRadioButton>(Picture16, indexed("Option4", 1), QStringLiteral("新闻显示在下端"), 45, 375, 2400, 255)};
    // Each row places a caption at x 810, a slider at x 1935 and an echo label at the right, all
    // at the row's top. It also fills the member pointers that slider_Change pairs up.
    const struct { int label; const char* text; QSlider** control; const char* name; QLabel** echo; const char* echoName; int top; int echoLeft; } rows[] = {
        {11, "新闻阴影距离", &HScroll3, "HScroll3", &lblyy, "lblyy", 1110, 5145},
        {5, "新闻滚动速度", &hsbSpeed, "hsbSpeed", &lblspeed, "lblspeed", 1515, 5145},
        {3, "新闻摘要高度", &hsbAngle, "hsbAngle", &lblAngle, "lblAngle", 1920, 5145},
        {8, "新闻背景高度", &HScroll1, "HScroll1", &lblkd, "lblkd", 2325, 5145},
        {9, "新闻高低位置", &HScroll2, "HScroll2", &lblgd, "lblgd", 2730, 5160},
        {12, "新闻标题透明", &HScroll4, "HScroll4", &Label3, "Label3", 3135, 5160},
        {13, "新闻摘要透明", &HScroll5, "HScroll5", &Label4, "Label4", 3540, 5160}};
    for (const auto& row : rows) {
        Label1[row.label] = caption(Frame2, indexed("Label1", row.label), QString::fromUtf8(row.text), 810, row.top);
        *row.control = slider(Frame2, QLatin1String(row.name), row.top);
        *row.echo = make<QLabel>(Frame2, QLatin1String(row.echoName), QStringLiteral("0"), row.echoLeft, row.top, 600, 240);
    }
}

void frmconfig::createTimingPanel()
{
    Picture13 = make<QWidget>(Frame3, QStringLiteral("Picture13"), 555, 285, 1200, 315);
    chktime = make<QCheckBox>(Picture13, QStringLiteral("chktime"), QStringLiteral("定时显示"), 60, 30, 1095, 255);
    Picture8 = make<QWidget>(Frame3, QStringLiteral("Picture8"), 1020, 645, 2220, 615);
    // Index 0 is hourly and index 1 is every txttime minutes. mfHourDisp is read from index 0.
    Option1 = {make<QRadioButton>(Picture8, indexed("Option1", 0), QStringLiteral("整点播报"), 30, 90, 1400, 255),
               make<QRadioButton>(Picture8, indexed("Option1", 1), QStringLiteral("每隔"), 30, 390, 700, 255)};
    txttime = make<QLineEdit>(Picture8, QStringLiteral("txttime"), QStringLiteral("30"), 735, 345, 360, 270);
    // At most three digits, so 0..999, which the 0..32767 check in Apply always accepts.
    // txtfenzhong has the same limit, and txtcishu, with two digits, allows up to 99.
    txttime->setMaxLength(3);
    Label1[4] = caption(Picture8, indexed("Label1", 4), QStringLiteral("分种播报"), 1140, 405);
    Picture14 = make<QWidget>(Frame3, QStringLiteral("Picture14"), 525, 1320, 1200, 345);
    chkclose = make<QCheckBox>(Picture14, QStringLiteral("chkclose"), QStringLiteral("定时关闭"), 90, 45, 1095, 255);
    Picture2 = make<QWidget>(Frame3, QStringLiteral("Picture2"), 1050, 1740, 1050, 675);
    // Both buttons have the same caption. mfRorT is read from index 0.
    Option2 = {make<QRadioButton>(Picture2, indexed("Option2", 0), QStringLiteral("滚动播报"), 0, -15, 1050, 300),
               make<QRadioButton>(Picture2, indexed("Option2", 1), QStringLiteral("滚动播报"), 0, 315, 1050, 300)};
    txtcishu = make<QLineEdit>(Frame3, QStringLiteral("txtcishu"), QStringLiteral("3"), 2130, 1695, 360, 270);
    txtcishu->setMaxLength(2);
    Label1[6] = caption(Frame3, indexed("Label1", 6), QStringLiteral("次后停止"), 2535, 1725);
    txtfenzhong = make<QLineEdit>(Frame3, QStringLiteral("txtfenzhong"), QStringLiteral("1"), 2130, 2025, 360, 270);
    txtfenzhong->setMaxLength(3);
    Label1[7] = caption(Frame3, indexed("Label1", 7), QStringLiteral("秒后停止"), 2535, 2085);
    Picture17 = make<QWidget>(Frame3, QStringLiteral("Picture17"), 555, 2445, 1700, 315);
    Chkzdy = make<QCheckBox>(Picture17, QStringLiteral("Chkzdy"), QStringLiteral("显示自定义提示"), 60, 30, 1605, 255);
    DTP1 = make<QDateTimeEdit>(Frame3, QStringLiteral("DTP1"), 2325, 2430, 1125, 315);
    DTP1->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // The date is today and the time is 00:00. Only the time is ever stored.
    DTP1->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    TxtNews = make<QPlainTextEdit>(Frame3, QStringLiteral("TxtNews"), 630, 2835, 4785, 1035);
    TxtNews->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The prompt starts disabled, and Command1_Click checks it for emptiness only while it is
    // enabled.
    TxtNews->setEnabled(false);
}

void frmconfig::createAboutPanel()
{
    Label5 = make<QLabel>(Frame4, QStringLiteral("Label5"), QStringLiteral("Ondravi"), 360, 615, 5280, 2025);
    QFont large = Label5->font();
    large.setPointSize(36);
    large.setBold(true);
    Label5->setFont(large);
    Label5->setAlignment(Qt::AlignCenter);
    Label6 = link(Frame4, QStringLiteral("Label6"), QStringLiteral("打开程序文件夹"), 3525, 2580);
    labZC = link(Frame4, QStringLiteral("labZC"), QStringLiteral("点击访问Lumeno"), 3525, 2970);
    Command5 = make<QPushButton>(Frame4, QStringLiteral("Command5"), QStringLiteral("检测新版本"), 1140, 3330, 1485, 405);
}

// Captions are laid out for the original's font; in the chosen font a Chinese caption may need more
// room, and a clipped caption is worse than a control that reaches a little further.
void frmconfig::fitCaptions()
{
    const auto widen = [this](QWidget* control) {
        // A control grows to its size hint when that is wider. Its height grows only if needed,
        // and nothing is ever shrunk.
        const int wanted = control->sizeHint().width();
        if (wanted > control->width())
            control->resize(wanted, std::max(control->height(), control->sizeHint().height()));
        QWidget* box = control->parentWidget();
        // A plain holder widget grows when the control reaches its right edge; the dialog and the
        // group boxes are left alone. For example, a control at x 200 that is 120 wide has right()
        // 319, so a holder 300 wide becomes 320.
        if (box && box != this && !qobject_cast<QGroupBox*>(box) && control->geometry().right() >= box->width())
            box->resize(control->geometry().right() + 1, box->height());
    };
    // QAbstractButton covers push buttons, check boxes and radio buttons alike.
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        widen(button);
    // Labels with no text are skipped; these are the picture holders such as Piclogo and picback,
    // whose size is set elsewhere.
    for (QLabel* label : findChildren<QLabel*>())
        if (!label->text().isEmpty())
            widen(label);
}
