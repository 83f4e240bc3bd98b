/*
 * Builds the position group box from two layouts. The first sets the edge radio buttons beside the
 * monitor chooser. The second is a grid of step sliders, each with a caption and a live number.
 * Each slider row pairs a qint16 field of SettingsRecord with a SettingSteps, which maps the
 * setting's value to a slider step and back. load and showSetting read settings() into the
 * controls, and store writes them into a record. boundToSteps pulls a record's slider fields into
 * the range the steps allow.
 */
#include "settings/PositionPanel.h"

#include "core/Settings.h"
#include "settings/PanelControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

using namespace panelcontrols;

namespace {

// A slider through the steps of a setting (SettingSteps).
QSlider* stepSlider(QWidget* parent, const QString& name)
{
    // The range is in steps, not setting values. The arrow keys move one step and Page Up or Page
    // Down move five.
    auto* slider = named<QSlider>(parent, name);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(SettingSteps::MinStep, SettingSteps::MaxStep);
    slider->setSingleStep(1);
    slider->setPageStep(5);
    slider->setTickPosition(QSlider::TicksBelow);
    return slider;
}

} // namespace

PositionPanel::PositionPanel(QWidget* parent) : QGroupBox(tr("位置"), parent)
{
    setObjectName(QStringLiteral("positionPanel"));
    auto* column = new QVBoxLayout(this);
    column->addLayout(createEdgeAndMonitor());
    column->addLayout(createSliders());
    column->addStretch();
}

// The edge on the left, the monitor on the right.
QLayout* PositionPanel::createEdgeAndMonitor()
{
    m_topEdgeRadio = named<QRadioButton>(this, QStringLiteral("topEdgeRadio"), tr("新闻显示在上端"));
    m_bottomEdgeRadio = named<QRadioButton>(this, QStringLiteral("bottomEdgeRadio"), tr("新闻显示在下端"));
    // The pair is exclusive through a group of its own, whatever other buttons share the panel.
    exclusive(this, {m_topEdgeRadio, m_bottomEdgeRadio});
    auto* monitorCaption = named<QLabel>(this, QStringLiteral("monitorCaption"), tr("显示在显示器"));
    m_monitorChoice = named<QComboBox>(this, QStringLiteral("monitorChoice"));
    monitorCaption->setBuddy(m_monitorChoice);

    auto* edges = new QVBoxLayout;
    edges->addWidget(m_topEdgeRadio);
    edges->addWidget(m_bottomEdgeRadio);
    auto* monitor = new QVBoxLayout;
    monitor->addWidget(monitorCaption);
    monitor->addWidget(m_monitorChoice);
    auto* top = new QHBoxLayout;
    top->addLayout(edges);
    // The stretch pushes the monitor column against the right edge.
    top->addStretch();
    top->addLayout(monitor);
    return top;
}

// One row a slider: its caption, the slider, the step it stands at.
QLayout* PositionPanel::createSliders()
{
    using namespace settingsteps;
    using K = SettingKey;
    using R = SettingsRecord;
    const struct {
        const char* role;
        const char* text;
        K key;
        qint16 R::*field;
        SettingSteps steps;
    } rows[] = {
        {"shadow", QT_TR_NOOP("新闻阴影距离"), K::ShadowDepth, &R::shadowDepth, Shadow},
        {"speed", QT_TR_NOOP("新闻滚动速度"), K::ScrollSpeed, &R::scrollSpeed, Speed},
        {"summaryHeight", QT_TR_NOOP("新闻摘要高度"), K::SummaryTextHeight, &R::summaryTextHeight, SummaryHeight},
        {"height", QT_TR_NOOP("新闻背景高度"), K::BarHeight, &R::barHeight, Height},
        {"titleTop", QT_TR_NOOP("新闻高低位置"), K::TitleTop, &R::titleTop, TitleTop},
        {"titleOpacity", QT_TR_NOOP("新闻标题透明"), K::BarOpacity, &R::barOpacity, Opacity},
        {"summaryOpacity", QT_TR_NOOP("新闻摘要透明"), K::SummaryOpacity, &R::summaryOpacity, Opacity},
    };
    auto* grid = new QGridLayout;
    // Only the slider column takes extra width; captions and numbers keep their own widths.
    grid->setColumnStretch(1, 1);
    for (const auto& row : rows) {
        const QString role = QLatin1String(row.role);
        auto* caption = named<QLabel>(this, role + QStringLiteral("Caption"), tr(row.text));
        QSlider* slider = stepSlider(this, role + QStringLiteral("Slider"));
        auto* value = named<QLabel>(this, role + QStringLiteral("Value"), QStringLiteral("0"));
        // The number reserves room for MaxStep written out, so the slider's length stays put as
        // the digits change.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QString::number(SettingSteps::MaxStep)));
        caption->setBuddy(slider);
        // The number follows the slider as it moves and shows the step, not the setting's value.
        connect(slider, &QSlider::valueChanged, value, qOverload<int>(&QLabel::setNum));
        const int line = grid->rowCount();
        grid->addWidget(caption, line, 0);
        grid->addWidget(slider, line, 1);
        grid->addWidget(value, line, 2);
        // The row keeps its SettingsRecord field and SettingsRecord steps by value, so showRow and
        // store need nothing but the Row.
        m_rows.push_back({slider, row.key, row.field, row.steps});
    }
    return grid;
}

// A value beyond the slider's steps (a hand-edited file) puts it at the nearer end, so that a later
// Apply stores a value the slider can show.
void PositionPanel::showRow(const Row& row) { row.control->setValue(row.steps.step(settings().*row.field)); }

// After this call one of the two radios is checked, so store never finds both unchecked.
void PositionPanel::showEdge() { (settings().dockAtTop ? m_topEdgeRadio : m_bottomEdgeRadio)->setChecked(true); }

void PositionPanel::showMonitor()
{
    // The list is rebuilt on each call, so monitors plugged in or removed since the last load
    // appear as they now are.
    m_monitorChoice->clear();
    // The primary entry carries an empty name as its data, the form store writes for it.
    m_monitorChoice->addItem(tr("主显示器"), QString());
    for (const QScreen* screen : QGuiApplication::screens())
        m_monitorChoice->addItem(screen->name(), screen->name());
    const QString chosen = settings().screenName;
    if (!chosen.isEmpty() && m_monitorChoice->findData(chosen) < 0)
        m_monitorChoice->addItem(tr("%1(未连接)").arg(chosen), chosen);
    m_monitorChoice->setCurrentIndex(m_monitorChoice->findData(chosen));
}

void PositionPanel::load()
{
    for (const Row& row : m_rows)
        showRow(row);
    showEdge();
    showMonitor();
}

void PositionPanel::showSetting(SettingKey key)
{
    for (const Row& row : m_rows)
        if (key == row.key)
            showRow(row);
    if (key == SettingKey::DockAtTop)
        showEdge();
    if (key == SettingKey::ScreenName)
        showMonitor();
}

void PositionPanel::store(SettingsRecord& s) const
{
    for (const Row& row : m_rows)
        s.*row.field = row.steps.value(row.control->value());
    s.dockAtTop = m_topEdgeRadio->isChecked();
    // Choosing the primary entry writes an empty name.
    s.screenName = m_monitorChoice->currentData().toString();
}

void PositionPanel::boundToSteps(SettingsRecord& s) const
{
    for (const Row& row : m_rows)
        s.*row.field = row.steps.bounded(s.*row.field);
}

