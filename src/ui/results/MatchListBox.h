// The result window's list control: a flat two-column list with a heading row,
// read and written by row and column like the framework's list box (AddRow,
// Cell, ListIndex, SelCount, Selected, column sort directions, Sort). Sorting
// asks the owner's CompareRows handler for every comparison, by row index, and
// keeps the selection. Owned by its window; column widths follow the list's
// width by percentages.
#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QTreeWidget>

namespace glyphnote {

class MatchListBox : public QTreeWidget
{
    Q_OBJECT

public:
    // Rows are compared by index (as they stand when the sort starts); the
    // handler sets result (<0: row1 first, 0: equal, >0: row2 first) and
    // returns true, or returns false to let the cell texts decide.
    using CompareRowsHandler = std::function<bool(int row1, int row2, int column, int &result)>;

    explicit MatchListBox(int columnCount, QWidget *parent = nullptr);

    // "75%,25%": each column's share of the list's width.
    void setColumnWidths(const QString &percentages);
    // The heading texts, separated by tabs.
    void setInitialValue(const QString &headings);

    int ListCount() const { return topLevelItemCount(); }
    int LastIndex() const { return ListCount() - 1; }
    void AddRow(const QString &text);
    void DeleteAllRows();
    // Empty text outside the rows or columns.
    QString Cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // The number a cell's text starts with (kept when the text is set), 0 when none.
    double CellNumber(int row, int column) const;
    QString List(int row) const { return Cell(row, 0); }

    // The first selected row, -1 when none; setting it selects that row alone
    // (-1: no row).
    int ListIndex() const;
    void setListIndex(int row);
    int SelCount() const;
    bool Selected(int row) const;
    void setSelected(int row, bool selected);

    int ColumnSortDirection(int column) const;
    void setColumnSortDirection(int column, int direction);
    int SortedColumn() const { return m_sortedColumn; }
    void setSortedColumn(int column) { m_sortedColumn = column; }
    // Sorts the rows by the sorted column through the CompareRows handler.
    void Sort();
    void setCompareRowsHandler(CompareRowsHandler handler) { m_compareRows = std::move(handler); }

    // Whether a row (by its font cell) can still be drawn in its font. A row
    // that cannot is shown in the disabled text colour with unavailableText as
    // its tip. Asked whenever the row is painted, and the list repaints when
    // the fonts change, so a row follows its font going and coming back.
    using RowAvailability = std::function<bool(const QString &fontCell)>;
    void setRowAvailability(RowAvailability available, const QString &unavailableText);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class MatchListRow;
    bool rowGoesFirst(int row1, int row2) const;
    void applyColumnWidths();

    std::vector<double> m_columnShares;
    std::vector<int> m_sortDirections;
    int m_sortedColumn = -1;
    CompareRowsHandler m_compareRows;
    RowAvailability m_rowAvailable;
    QString m_unavailableText;
};

} // namespace glyphnote
