/*
 * Qt consults barFactory by class name whenever it needs an accessible interface for an object.
 * The bar's own widget classes get interfaces here, and every other object gets nullptr, which
 * leaves it to the interfaces Qt would otherwise choose.
 */
#include "ticker/BarAccessibility.h"

#include "ticker/BarButton.h"
#include "ticker/StripAccessible.h"
#include "ticker/TitleStrip.h"

#include <QAccessibleWidget>

namespace {

// A panel's picture button: a push button named by its tooltip, pressed as a click presses it.
class BarButtonAccessible : public QAccessibleWidget {
public:
    explicit BarButtonAccessible(BarButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name)
            return widget()->toolTip();
        // The tooltip already serves as the name, so the description is left empty rather than
        // repeating it.
        return type == QAccessible::Description ? QString() : QAccessibleWidget::text(type);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // Any action name other than the press action is ignored.
        if (name == pressAction())
            static_cast<BarButton*>(widget())->click();
    }
};

QAccessibleInterface* barFactory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // Only widgets are handled; any other QObject gets no interface from here.
    if (!widget)
        return nullptr;
    if (className == QLatin1String("TickerBar") || className == QLatin1String("SummaryPopup"))
        return new QAccessibleWidget(widget, QAccessible::Window); // named by their accessible names
    if (className == QLatin1String("TitleStrip"))
        return new StripAccessible(static_cast<TitleStrip*>(widget));
    if (className == QLatin1String("BarButton"))
        return new BarButtonAccessible(static_cast<BarButton*>(widget));
    // Only the GradientPanel whose objectName is feedNamePanel is described; any other
    // GradientPanel falls through to nullptr.
    if (className == QLatin1String("GradientPanel") && object->objectName() == QLatin1String("feedNamePanel"))
        return new QAccessibleWidget(widget, QAccessible::StaticText); // named by the feed it shows
    return nullptr;
}

} // namespace

void installBarAccessibility() { QAccessible::installFactory(barFactory); }
