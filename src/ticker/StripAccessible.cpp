/*
 * Gives assistive technologies a list view of the strip. StripAccessible is the list, and each
 * title is a HeadlineAccessible item that holds only the strip and a position, reading caption,
 * summary, area and focus from the strip whenever asked. Items are made on first use by itemAt and
 * registered with Qt, with their ids kept by position in m_children; the destructor deletes those
 * that were made. m_announced mirrors the captions last reported, so announceChanges, run on each
 * titlesChanged signal, can compare by position and send destroyed, changed and created events.
 */
#include "ticker/StripAccessible.h"

#include "ticker/TitleStrip.h"

#include <QPointer>
#include <algorithm>

namespace {

// One title of the strip as a list item. It reads the strip each time it is asked: the title may
// move, and its caption may change, while the item stands.
class HeadlineAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The strip is held through a QPointer, so once the strip is destroyed isValid turns false and
    // every reader below returns empty or null instead of touching it.
    HeadlineAccessible(TitleStrip* strip, int index) : m_strip(strip), m_index(index) {}

    bool isValid() const override { return m_strip; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_strip ? m_strip->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_strip); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    // A title that has left the strip (its item is about to go) has no text.
    QString text(QAccessible::Text type) const override
    {
        if (!onStrip())
            return {};
        // onStrip has checked the index against titleCount, so this lookup stays in range.
        const StripLabel& title = m_strip->titles[size_t(m_index)];
        switch (type) {
        case QAccessible::Name:
            return title.caption;
        case QAccessible::Description:
            return title.summary;
        default:
            return {};
        }
    }

    QRect rect() const override
    {
        if (!onStrip())
            return {};
        // The area is in strip coordinates while assistive technologies expect screen ones, so
        // only its corner is mapped and the size kept.
        const QRect area = m_strip->titleArea(size_t(m_index));
        return {m_strip->mapToGlobal(area.topLeft()), area.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.invisible = !onStrip() || !m_strip->isVisible();
        // Invisible short-circuits before titleArea is read; a title still on the strip but
        // scrolled past its edges is only offscreen.
        state.offscreen = state.invisible || !m_strip->rect().intersects(m_strip->titleArea(size_t(m_index)));
        // Focused only when the strip itself has keyboard focus and its focused title is at this
        // position.
        state.focused = !state.invisible && m_strip->hasFocus() && m_strip->focusedTitle() == m_index;
        return state;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        // The feed's name labels the list and each of its titles.
        QAccessibleInterface* list = parent();
        return list ? list->relations(match) : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>();
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered; any other interface type yields null.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override
    {
        // A press on an item whose title has left the strip does nothing.
        if (name == pressAction() && onStrip())
            m_strip->activateTitle(m_index);
    }

private:
    // True while the strip lives and still has a title at this position; after a change that
    // position may hold a different title than when the item was made.
    bool onStrip() const { return m_strip && m_index < m_strip->titleCount(); }

    QPointer<TitleStrip> m_strip;
    const int m_index;
};

} // namespace

StripAccessible::StripAccessible(TitleStrip* strip) : QAccessibleWidget(strip, QAccessible::List)
{
    // The mirror starts from the current captions, and m_children gets one 0 per title, meaning no
    // item made yet.
    for (int i = 0; i < strip->titleCount(); ++i)
        m_announced.push_back(strip->titles[size_t(i)].caption);
    m_children.resize(m_announced.size());
    // The lambda captures this, so the destructor disconnects explicitly; the strip as context
    // also drops the connection if the strip goes first.
    m_changes = QObject::connect(strip, &TitleStrip::titlesChanged, strip, [this] { announceChanges(); });
}

StripAccessible::~StripAccessible()
{
    QObject::disconnect(m_changes);
    // Only ids that were actually made (non-zero) are removed from Qt's registry.
    for (const QAccessible::Id id : m_children) {
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    }
}

TitleStrip* StripAccessible::strip() const { return static_cast<TitleStrip*>(widget()); }

QAccessibleInterface* StripAccessible::itemAt(int index) const
{
    // The reference lets a newly registered id be stored in place, which the mutable member allows
    // from this const method.
    QAccessible::Id& id = m_children.at(size_t(index));
    if (!id)
        id = QAccessible::registerAccessibleInterface(new HeadlineAccessible(strip(), index));
    return QAccessible::accessibleInterface(id);
}

QAccessibleInterface* StripAccessible::child(int index) const
{
    return index >= 0 && index < childCount() ? itemAt(index) : nullptr;
}

int StripAccessible::childCount() const { return int(m_children.size()); }

int StripAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Positions are matched by Qt's unique id; an interface that is not one of these items gives
    // -1.
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    const auto found = std::find(m_children.begin(), m_children.end(), id);
    return found == m_children.end() ? -1 : int(found - m_children.begin());
}

QAccessibleInterface* StripAccessible::childAt(int x, int y) const
{
    // Qt passes screen coordinates, so the point is mapped into the strip first; only a hit on a
    // title yields a child.
    const TitleStrip::Hit hit = strip()->hitTest(strip()->mapFromGlobal(QPoint(x, y)));
    return hit.kind == TitleStrip::Hit::Kind::Title ? child(hit.index) : nullptr;
}

QAccessibleInterface* StripAccessible::focusChild() const
{
    // child returns null for any focused index outside the list.
    return strip()->hasFocus() ? child(strip()->focusedTitle()) : nullptr;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> StripAccessible::relations(QAccessible::Relation match) const
{
    auto relations = QAccessibleWidget::relations(match);
    // The feed-name panel is found by object name among the strip's siblings and, when a label
    // relation is asked for, added as the list's label; each item passes this on.
    QWidget* feedPanel = strip()->parentWidget()->findChild<QWidget*>(QStringLiteral("feedNamePanel"));
    if (feedPanel && (match & QAccessible::Label))
        relations.append({QAccessible::queryAccessibleInterface(feedPanel), QAccessible::Label});
    return relations;
}

// The list keeps its items by place: titles gone from the end go, a changed caption is a new name, and
// titles beyond the former end come.
void StripAccessible::announceChanges()
{
    TitleStrip* s = strip();
    const int count = s->titleCount();
    const int before = int(m_announced.size());
    // Removal runs backward from the old end so that pop_back always drops the item at i; e.g.
    // before 5 and count 3 announce items 4 then 3 as gone.
    for (int i = before - 1; i >= count; --i) {
        // itemAt registers an item if none was made, so the destroyed event always has an
        // interface to name.
        QAccessibleInterface* item = itemAt(i);
        QAccessibleEvent gone(item, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&gone);
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(item));
        m_children.pop_back();
        m_announced.pop_back();
    }
    // Only positions present both before and now are compared; a changed caption also announces a
    // description change, as the summary is read from the same position.
    for (int i = 0; i < std::min(before, count); ++i) {
        const QString& caption = s->titles[size_t(i)].caption;
        if (caption == m_announced[size_t(i)])
            continue;
        m_announced[size_t(i)] = caption;
        for (const auto type : {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
            QAccessibleEvent changed(itemAt(i), type);
            QAccessible::updateAccessibility(&changed);
        }
    }
    // Each new position starts at 0 and itemAt makes its item; e.g. before 3 and count 5 announce
    // items 3 and 4 as created.
    for (int i = before; i < count; ++i) {
        m_announced.push_back(s->titles[size_t(i)].caption);
        m_children.push_back(0);
        QAccessibleEvent came(itemAt(i), QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&came);
    }
}
