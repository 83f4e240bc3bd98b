#pragma once

#include <QIcon>
#include <QStringList>
#include <QStyledItemDelegate>
#include <vector>

// A tree control's picture list. Installed as the tree's item delegate, it shows each node the
// picture its number names (treenode::ImageRole), or its selected picture while the node is
// selected. Numbers are 1-based, as rss.xml stores them; 0 or a number beyond the list shows none.
class TreeImageList : public QStyledItemDelegate {
    Q_OBJECT
public:
    TreeImageList(const QStringList& pictureFiles, QObject* parent = nullptr);

    // The picture with the given number, or a null icon.
    QIcon picture(int number) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    std::vector<QIcon> m_pictures;
};
