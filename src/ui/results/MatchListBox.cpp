/*
 * A tree widget run as a flat, multi-column list of MatchListRow items that the owner drives by
 * row index. Each row keeps the leading number of every cell, refreshed by setCell, so the compare
 * handler can read CellNumber without parsing text. Sort stamps each row with its index and lets
 * Qt's sort call rowGoesFirst, which asks the handler first and falls back to text order. Column
 * widths are percentage shares of the viewport, applied again on every resize.
 */
#include "ui/results/MatchListBox.h"

#include <algorithm>

#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QResizeEvent>

#include "engine/identify/Fonts.h"

namespace glyphnote {

// One row: its cells' leading numbers are kept beside the texts so that a sort
// over many rows does not parse text per comparison, and its index at the
// start of a sort, by which the owner's handler compares rows.
class MatchListRow : public QTreeWidgetItem
{
public:
    // There is at least one number slot, even for a column count of zero.
    explicit MatchListRow(int columnCount)
        : numbers(std::size_t(std::max(columnCount, 1)), 0.0)
    {
    }

    bool operator<(const QTreeWidgetItem &other) const override
    {
        const auto *list = static_cast<const MatchListBox *>(treeWidget());
        const auto *otherRow = dynamic_cast<const MatchListRow *>(&other);
        // Outside a MatchListBox, or against a foreign item, plain text order applies.
        if (!list || !otherRow)
            return QTreeWidgetItem::operator<(other);
        // Compares by the indices that Sort stamped, which the owner's handler uses to look up
        // cells.
        return list->rowGoesFirst(rowAtSortStart, otherRow->rowAtSortStart);
    }

    QVariant data(int column, int role) const override
    {
        if (role == Qt::ForegroundRole || role == Qt::ToolTipRole) {
            const auto *list = static_cast<const MatchListBox *>(treeWidget());
            // Availability is judged from the text in column 0 and applies to every cell of the
            // row: the row gets the disabled text colour and the unavailable tooltip.
            if (list && list->m_rowAvailable && !list->m_rowAvailable(text(0))) {
                if (role == Qt::ToolTipRole)
                    return list->m_unavailableText;
                return list->palette().brush(QPalette::Disabled, QPalette::Text);
            }
        }
        return QTreeWidgetItem::data(column, role);
    }

    std::vector<double> numbers;
    int rowAtSortStart = 0;
};

MatchListBox::MatchListBox(int columnCount, QWidget *parent)
    : QTreeWidget(parent)
    , m_sortDirections(std::size_t(std::max(columnCount, 1)), 0)
{
    setColumnCount(std::max(columnCount, 1));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false); // rows are sorted only when Sort() is asked for
    setAllColumnsShowFocus(true);
    // With the vertical bar always shown, the viewport width does not change as rows outgrow the
    // view, so the column shares hold.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    header()->setStretchLastSection(true);
    header()->setSectionsClickable(false);
}

// Repeated calls replace the test and the text; UniqueConnection keeps a single repaint
// connection.
void MatchListBox::setRowAvailability(RowAvailability available, const QString &unavailableText)
{
    m_rowAvailable = std::move(available);
    m_unavailableText = unavailableText;
    // Activating or removing fonts, and a change of the installed fonts, all
    // end in this signal.
    connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, viewport(), qOverload<>(&QWidget::update),
            Qt::UniqueConnection);
}

void MatchListBox::setColumnWidths(const QString &percentages)
{
    m_columnShares.clear();
    for (const QString &part : percentages.split(QLatin1Char(','))) {
        QString text = part.trimmed();
        if (text.endsWith(QLatin1Char('%')))
            text.chop(1);
        // Example: "75%,25%" gives shares of 0.75 and 0.25.
        m_columnShares.push_back(Fonts::leadingNumber(text) / 100.0);
    }
    applyColumnWidths();
}

void MatchListBox::setInitialValue(const QString &headings)
{
    setHeaderLabels(headings.split(QLatin1Char('\t')));
    header()->show();
}

void MatchListBox::AddRow(const QString &text)
{
    auto *row = new MatchListRow(columnCount());
    addTopLevelItem(row);
    // New rows go to the end; filling column 0 through setCell also stores that cell's number.
    setCell(ListCount() - 1, 0, text);
}

void MatchListBox::DeleteAllRows()
{
    clear();
}

QString MatchListBox::Cell(int row, int column) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    // A missing row or column reads as an empty string.
    if (!item || column < 0 || column >= columnCount())
        return QString();
    return item->text(column);
}

void MatchListBox::setCell(int row, int column, const QString &text)
{
    // Only MatchListRow items are written, so text and numbers never drift apart.
    auto *item = dynamic_cast<MatchListRow *>(topLevelItem(row));
    if (!item || column < 0 || column >= columnCount())
        return;
    item->setText(column, text);
    if (std::size_t(column) < item->numbers.size())
        item->numbers[std::size_t(column)] = Fonts::leadingNumber(text);
}

double MatchListBox::CellNumber(int row, int column) const
{
    const auto *item = dynamic_cast<const MatchListRow *>(topLevelItem(row));
    if (!item || column < 0 || std::size_t(column) >= item->numbers.size())
        return 0.0;
    return item->numbers[std::size_t(column)];
}

int MatchListBox::ListIndex() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    // The lowest selected row, or -1 when none is selected: with rows 4 and 2 selected, this gives
    // 2.
    int first = -1;
    for (const QModelIndex &index : rows) {
        if (first < 0 || index.row() < first)
            first = index.row();
    }
    return first;
}

void MatchListBox::setListIndex(int row)
{
    QTreeWidgetItem *item = topLevelItem(row);
    // A row out of range clears the whole selection.
    if (!item) {
        clearSelection();
        return;
    }
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int MatchListBox::SelCount() const
{
    return int(selectionModel()->selectedRows().size());
}

bool MatchListBox::Selected(int row) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item && item->isSelected();
}

void MatchListBox::setSelected(int row, bool selected)
{
    if (QTreeWidgetItem *item = topLevelItem(row))
        item->setSelected(selected);
}

int MatchListBox::ColumnSortDirection(int column) const
{
    if (column < 0 || std::size_t(column) >= m_sortDirections.size())
        return 0;
    return m_sortDirections[std::size_t(column)];
}

void MatchListBox::setColumnSortDirection(int column, int direction)
{
    if (column >= 0 && std::size_t(column) < m_sortDirections.size())
        m_sortDirections[std::size_t(column)] = direction;
}

bool MatchListBox::rowGoesFirst(int row1, int row2) const
{
    int result = 0;
    // A handler that answers decides alone: a negative result puts row1 first.
    if (m_compareRows && m_compareRows(row1, row2, m_sortedColumn, result))
        return result < 0;
    const int byText = Cell(row1, m_sortedColumn).compare(Cell(row2, m_sortedColumn));
    // Text order is the fallback, reversed for a negative direction: with -1, "b" goes before "a".
    return ColumnSortDirection(m_sortedColumn) < 0 ? byText > 0 : byText < 0;
}

void MatchListBox::Sort()
{
    // There is nothing to do for fewer than two rows or without a valid sorted column.
    if (m_sortedColumn < 0 || m_sortedColumn >= columnCount() || ListCount() < 2)
        return;
    // Stamped first, because operator< sees only the items and needs each item's row number to
    // hand to the handler.
    for (int row = 0; row < ListCount(); ++row) {
        if (auto *item = dynamic_cast<MatchListRow *>(topLevelItem(row)))
            item->rowAtSortStart = row;
    }
    // Qt's sort is stable and keeps the selection and the current row; every
    // comparison goes through rowGoesFirst, so "ascending" here is the
    // handler's own order.
    sortItems(m_sortedColumn, Qt::AscendingOrder);
}

void MatchListBox::resizeEvent(QResizeEvent *event)
{
    // The base class resizes the viewport first, so the shares apply to the new width.
    QTreeWidget::resizeEvent(event);
    applyColumnWidths();
}

void MatchListBox::applyColumnWidths()
{
    const int width = viewport()->width();
    // The last column is skipped and stretches to fill. Example: a 258-pixel viewport with 75%,25%
    // gives column 0 a width of 193 (193.5 truncated).
    for (std::size_t column = 0; column + 1 < m_columnShares.size() && int(column) < columnCount(); ++column)
        setColumnWidth(int(column), int(width * m_columnShares[column]));
}

} // namespace glyphnote
