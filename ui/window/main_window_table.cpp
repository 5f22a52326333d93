#include "window/main_window.h"

#include "pane/output_pane.h"
#include "style/placed.h"
#include "window/column_panel.h"
#include "window/format_menu.h"
#include "window/table_model.h"

#include <QHeaderView>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

// The page's HTML and the loaded table, a tab each, where the pane was.
void MainWindow::buildTableView()
{
    views = named(new QTabWidget(splitter), "views");
    // One stop for the Tab key, in the pane or the grid; Ctrl+Tab turns the page.
    views->tabBar()->setFocusPolicy(Qt::NoFocus);
    views->setDocumentMode(true);
    splitter->insertWidget(0, views);
    views->addTab(outputPane, tr("HTML"));
    tableModel = new TableModel(conversion, this);
    grid = named(new QTableView(views), "tableGrid");
    grid->setModel(tableModel);
    // Rows of one height, so that a million of them scroll without each
    // being measured.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setWordWrap(false);
    views->addTab(grid, tr("Table"));

    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { columnPanel->selectColumn(section + 1); });
    connect(columnPanel, &ColumnPanel::lookEdited, tableModel, &TableModel::looksChanged);
    columnPanel->nameColumnsBy([this](int column) {
        if (!formatMenu->format().header)
            return QString();
        return tableModel->data(tableModel->index(0, column - 1), Qt::DisplayRole).toString();
    });
}
