/*
 * Paints each tree node with a 16×16 picture chosen by its number roles, taken from icons loaded
 * once in the order the files were given.
 */
#include "feededit/TreeImageList.h"

#include "feededit/TreeNode.h"

TreeImageList::TreeImageList(const QStringList& pictureFiles, QObject* parent) : QStyledItemDelegate(parent)
{
    for (const QString& file : pictureFiles)
        m_pictures.emplace_back(file);
}

QIcon TreeImageList::picture(int number) const
{
    // Number 1 maps to the first file, so 3 gives m_pictures[2]; 0, negative numbers and numbers
    // past the end give a null icon.
    return number >= 1 && size_t(number) <= m_pictures.size() ? m_pictures[size_t(number - 1)] : QIcon();
}

void TreeImageList::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const int selected = index.data(treenode::SelectedImageRole).toInt();
    const bool showSelected = (option->state & QStyle::State_Selected) && selected > 0;
    const QIcon icon = picture(showSelected ? selected : index.data(treenode::ImageRole).toInt());
    // A null icon leaves the options exactly as the base class set them.
    if (icon.isNull())
        return;
    option->icon = icon;
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->decorationSize = QSize(16, 16);
}
