#pragma once

#include <QAccessibleWidget>
#include <QMetaObject>
#include <vector>

class TitleStrip;

// What assistive technologies (through Qt's AT-SPI bridge) see of the strip: a list whose items are
// the titles on it, each named by its caption, described by its summary, with a press action that
// opens it as a click does. Everything is read from the strip when asked, never per scroll step; the
// list announces titles that come and go, and a caption that changes in place, as the strip says
// its titles changed. Qt makes it for the strip when an assistive technology first asks.
class StripAccessible : public QAccessibleWidget {
public:
    explicit StripAccessible(TitleStrip* strip);
    ~StripAccessible() override;

    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override;

private:
    TitleStrip* strip() const;
    // Tells the bridge which titles came, went or changed their caption since it was last told.
    void announceChanges();
    // The item for title index, made and registered with Qt on first use.
    QAccessibleInterface* itemAt(int index) const;

    QMetaObject::Connection m_changes;
    std::vector<QString> m_announced;                // the captions the list had when last told
    mutable std::vector<QAccessible::Id> m_children; // made on demand, 0 where not made yet
};
