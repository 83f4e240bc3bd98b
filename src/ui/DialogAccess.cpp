#include "ui/DialogAccess.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <optional>

namespace dialogaccess {
namespace {

constexpr int RowTolerance = 10; // pixels between the tops of controls on one row
constexpr int CaptionReach = 40; // pixels from a caption to its field

bool takesTab(const QWidget* widget) { return widget->focusPolicy() & Qt::TabFocus; }

// Inside another tab stop (below container): a part of a compound control.
bool isPart(const QWidget* widget, const QWidget* container)
{
    for (const QWidget* up = widget->parentWidget(); up && up != container; up = up->parentWidget()) {
        if (takesTab(up))
            return true;
    }
    return false;
}

QRect placeIn(const QWidget* widget, const QWidget* container)
{
    return {widget->mapTo(container, QPoint(0, 0)), widget->size()};
}

// A caption: text that does not take the keyboard itself.
QString captionText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && !takesTab(label))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

// How far caption stands before field (left on its row, or above at its left edge), if it does.
std::optional<int> reach(const QRect& caption, const QRect& field)
{
    const int middle = field.center().y();
    // A caption's box may reach under its field; its left edge stands before the field's.
    if (middle >= caption.top() - RowTolerance && middle <= caption.bottom() + RowTolerance
        && field.left() > caption.left() && field.left() - caption.right() <= CaptionReach)
        return std::max(0, field.left() - caption.right()) + std::abs(middle - caption.center().y());
    if (std::abs(field.left() - caption.left()) <= RowTolerance && field.top() >= caption.bottom() - 2
        && field.top() - caption.bottom() <= CaptionReach)
        return field.top() - caption.bottom();
    return std::nullopt;
}

} // namespace

std::vector<QWidget*> tabStops(QWidget* container)
{
    std::vector<std::pair<QRect, QWidget*>> stops;
    for (QWidget* widget : container->findChildren<QWidget*>()) {
        if (takesTab(widget) && !widget->isWindow() && !isPart(widget, container))
            stops.emplace_back(placeIn(widget, container), widget);
    }
    std::sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first.top() < b.first.top(); });
    // Rows from the top, each row left to right.
    for (auto row = stops.begin(); row != stops.end();) {
        const int top = row->first.top();
        const auto end =
            std::find_if(row, stops.end(), [&](const auto& s) { return s.first.top() - top > RowTolerance; });
        std::stable_sort(row, end, [](const auto& a, const auto& b) { return a.first.left() < b.first.left(); });
        row = end;
    }
    std::vector<QWidget*> ordered;
    for (const auto& stop : stops)
        ordered.push_back(stop.second);
    return ordered;
}

void chainTabs(const std::vector<QWidget*>& widgets)
{
    for (size_t i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

void labelFields(QWidget* container)
{
    const QList<QWidget*> all = container->findChildren<QWidget*>();
    for (QWidget* field : tabStops(container)) {
        const bool named = !field->accessibleName().isEmpty() || qobject_cast<QAbstractButton*>(field)
            || (qobject_cast<QLabel*>(field) && !static_cast<QLabel*>(field)->text().isEmpty());
        if (named)
            continue;
        const QRect place = placeIn(field, container);
        QWidget* nearest = nullptr;
        int best = std::numeric_limits<int>::max();
        for (QWidget* caption : all) {
            const auto* label = qobject_cast<QLabel*>(caption);
            if (caption == field || captionText(caption).isEmpty() || !caption->isVisibleTo(container)
                || (label && label->buddy()))
                continue;
            const std::optional<int> distance = reach(placeIn(caption, container), place);
            if (distance && *distance < best) {
                best = *distance;
                nearest = caption;
            }
        }
        if (auto* label = qobject_cast<QLabel*>(nearest))
            label->setBuddy(field);
        else if (nearest)
            field->setAccessibleName(QString(captionText(nearest)).remove(QLatin1Char('&')));
    }
}

} // namespace dialogaccess
