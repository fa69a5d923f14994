#pragma once
// Drives a grid as a user does: double-click a cell, type into its editor,
// pick an entry of its list.
#include "platform/grid/GridCtrl.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

inline QTableView* GridView(CGridCtrl& grid) { return qobject_cast<QTableView*>(static_cast<QWidget*>(grid.GetSafeHwnd())); }

// The point of a cell in the table's viewport. The grid's fixed rows and
// columns are the table's headers, so a grid without a fixed column (the
// pen table) or without a fixed row (the program options) maps as well.
inline QPoint CellPoint(CGridCtrl& grid, int nRow, int nCol)
{
    QTableView* v = GridView(grid);
    QCoreApplication::processEvents(); // lays the table out, so it can scroll
    const QModelIndex index = v->model()->index(nRow - grid.GetFixedRowCount(), nCol - grid.GetFixedColumnCount());
    v->scrollTo(index);
    return v->visualRect(index).center();
}

inline void DoubleClickCell(CGridCtrl& grid, int nRow, int nCol)
{
    QTableView* v = GridView(grid);
    const QPoint p = CellPoint(grid, nRow, nCol);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
}

template <class T>
T* OpenEditor(CGridCtrl& grid)
{
    for (T* p : GridView(grid)->viewport()->findChildren<T*>())
        if (p->isVisible())
            return p;
    return nullptr;
}

// Double-clicks the cell, replaces its text and presses Return.
inline void TypeIntoCell(CGridCtrl& grid, int nRow, int nCol, const char* pszText)
{
    DoubleClickCell(grid, nRow, nCol);
    QLineEdit* pEdit = OpenEditor<QLineEdit>(grid);
    ASSERT_NE(pEdit, nullptr) << "no editor opened";
    pEdit->selectAll();
    QTest::keyClicks(pEdit, QString::fromUtf8(pszText));
    QTest::keyClick(pEdit, Qt::Key_Return);
    QCoreApplication::processEvents(); // the table commits a Return after the editor has seen it
}

// Double-clicks the cell and picks the entry in its open list.
inline void PickInCell(CGridCtrl& grid, int nRow, int nCol, const char* pszEntry)
{
    DoubleClickCell(grid, nRow, nCol);
    QComboBox* pCombo = OpenEditor<QComboBox>(grid);
    ASSERT_NE(pCombo, nullptr) << "no list opened";
    const int i = pCombo->findText(QString::fromUtf8(pszEntry));
    ASSERT_GE(i, 0) << "the list does not offer " << pszEntry;
    pCombo->showPopup();
    QCoreApplication::processEvents(); // lays the open list out
    QAbstractItemView* pList = pCombo->view();
    const QModelIndex index = pList->model()->index(i, 0);
    pList->scrollTo(index);
    // Arrows to the entry and Return, as a user picks from the open list
    // (a click right after opening is taken for the opening click).
    pList->setCurrentIndex(index);
    QTest::keyClick(pList, Qt::Key_Return);
}

// The entries the cell's list offers, as opened by a double click.
inline QStringList ListOfCell(CGridCtrl& grid, int nRow, int nCol)
{
    DoubleClickCell(grid, nRow, nCol);
    QStringList items;
    if (QComboBox* pCombo = OpenEditor<QComboBox>(grid)) {
        for (int i = 0; i < pCombo->count(); ++i)
            items << pCombo->itemText(i);
        QTest::keyClick(pCombo, Qt::Key_Escape);
    }
    return items;
}

// Drops a text on a cell as the table's drag and drop does; whether the cell took it.
inline bool DropText(CGridCtrl& grid, int nRow, int nCol, const char* pszText)
{
    QTableView* v = GridView(grid);
    QMimeData data;
    data.setText(QString::fromUtf8(pszText));
    const QModelIndex target = v->model()->index(nRow - 1, nCol - 1);
    const bool bCan = v->model()->canDropMimeData(&data, Qt::CopyAction, -1, -1, target);
    const bool bDone = v->model()->dropMimeData(&data, Qt::CopyAction, -1, -1, target);
    EXPECT_EQ(bCan, bDone) << "the drag cursor and the drop disagree";
    return bDone;
}
