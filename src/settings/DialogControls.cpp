#include "settings/DialogControls.h"

#include "core/SettingBounds.h"
#include "settings/ClickLabel.h"
#include "settings/WidgetColours.h"

#include <QGroupBox>
#include <QSlider>

namespace dialogcontrols {

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

void placePanel(QGroupBox* panel, const QString& name, const QString& title)
{
    panel->setObjectName(name);
    place(panel, 1905, 105, 5970, 4140);
    panel->setTitle(title);
}

QString indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

ClickLabel* colourBox(QWidget* parent, int index, int left, int top)
{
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
    control->setRange(SettingSteps::MinStep, SettingSteps::MaxStep);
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

} // namespace dialogcontrols
