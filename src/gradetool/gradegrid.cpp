/*
 * Puts the grade table together and keeps a row of filter edits aligned with its columns. Rows
 * flow from the grid model through the filter proxy to the view, and edits return the same way
 * through the delegate. Typing in a filter edit changes the proxy's condition for that column.
 * Header resizing, scrolling and column hiding all lead to one placement routine, which needs a
 * filter edit for each column to exist already.
 */
#include "gradetool/gradegrid.h"

#include "gradetool/gradedelegate.h"
#include "gradetool/gradefilterproxy.h"
#include "gradetool/gradegridmodel.h"
#include "gradetool/gradetableview.h"

#include <QHBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvik {

GradeGrid::GradeGrid(std::function<void(const QString&)> warn, QWidget* parent)
    : QWidget(parent)
    , m_model(new GradeGridModel(this))
    , m_proxy(new GradeFilterProxy(this))
    , m_view(new GradeTableView(this))
    , m_delegate(new GradeDelegate(std::move(warn), this))
    , m_filterRow(new QWidget(this))
    , m_post(new QToolButton(this))
{
    setObjectName(QStringLiteral("svg"));
    m_proxy->setSourceModel(m_model);
    m_view->setModel(m_proxy);
    m_view->setObjectName(QStringLiteral("svgDBTableView1"));
    for (int c = GradeGridModel::Leistung1; c <= GradeGridModel::Leistung4; ++c)
        m_view->setItemDelegateForColumn(c, m_delegate);
    // One width for each column up to NotenArt, in the order of the model's columns; ID has none
    // because it is hidden below.
    static const int widths[] = {67, 111, 99, 69, 54, 46, 32, 44, 52, 50, 54, 71, 271};
    // the starting widths, widened where a caption would be cut
    const QFontMetrics fm = m_view->horizontalHeader()->fontMetrics();
    for (int c = 0; c < GradeGridModel::NotenArt + 1; ++c) {
        const QString titel = m_model->headerData(c, Qt::Horizontal).toString();
        // With a caption 60 pixels wide and an average character of 7, the column needs 60 + 14 +
        // 8 = 82, which replaces a starting width of 69.
        m_view->setColumnWidth(c, std::max(widths[c], fm.horizontalAdvance(titel) + 2 * fm.averageCharWidth() + 8));
    }
    m_view->horizontalHeader()->setMinimumSectionSize(25);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->setColumnHidden(GradeGridModel::ID, true);

    m_filterRow->setFixedHeight(24);
    for (int c = 0; c < GradeGridModel::ColumnCount; ++c) {
        auto* e = new QLineEdit(m_filterRow);
        e->setObjectName(QStringLiteral("filter%1").arg(c));
        e->setPlaceholderText(c == 0 ? QStringLiteral("Filter erstellen...") : QString());
        connect(e, &QLineEdit::textChanged, this, [this, c](const QString& t) { m_proxy->setColumnFilter(c, t); });
        // The hidden ID column gets an edit as well, so that a column number can be used directly
        // as the index here.
        m_filters.push_back(e);
    }
    auto* header = m_view->horizontalHeader();
    // Connected only after the edits exist: the width changes above already make the header report
    // resizes, and placing would then index an empty list.
    connect(header, &QHeaderView::sectionResized, this, &GradeGrid::placeFilters);
    connect(header, &QHeaderView::geometriesChanged, this, &GradeGrid::placeFilters);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GradeGrid::placeFilters);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& p) {
        QMenu menu(this);
        // Stopping before ID keeps that column out of the menu, so the user cannot show it.
        for (int c = 0; c < GradeGridModel::ID; ++c) {
            QAction* a = menu.addAction(m_model->headerData(c, Qt::Horizontal).toString());
            a->setCheckable(true);
            // Set before the signal is connected, so that building the menu does not itself toggle
            // columns.
            a->setChecked(!m_view->isColumnHidden(c));
            connect(a, &QAction::toggled, this, [this, c](bool on) { setColumnShown(c, on); });
        }
        menu.exec(header->mapToGlobal(p));
    });

    m_post->setObjectName(QStringLiteral("navigatorPost"));
    m_post->setText(QStringLiteral("✓"));
    m_post->setToolTip(QStringLiteral("Speichern"));
    connect(m_post, &QToolButton::clicked, this, &GradeGrid::post);

    auto* nav = new QHBoxLayout;
    nav->addWidget(m_post);
    nav->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_filterRow);
    layout->addWidget(m_view, 1);
    layout->addLayout(nav);
}

void GradeGrid::setFile(GradeFile* file)
{
    m_model->setFile(file);
    // New rows can change the width of the row header, and with it the left edge of the columns.
    placeFilters();
}

bool GradeGrid::post()
{
    return m_delegate->postOpenEditor();
}

void GradeGrid::setColumnShown(int column, bool shown)
{
    m_view->setColumnHidden(column, !shown);
    placeFilters();
}

void GradeGrid::placeFilters()
{
    auto* header = m_view->horizontalHeader();
    const int offset = m_view->verticalHeader()->isVisible() ? m_view->verticalHeader()->width() : 0;
    for (int c = 0; c < GradeGridModel::ColumnCount; ++c) {
        QLineEdit* e = m_filters[size_t(c)];
        // The hidden edit keeps its text, so its condition stays in force in the proxy.
        if (m_view->isColumnHidden(c)) {
            e->hide();
            continue;
        }
        // The section position already allows for scrolling; the row header and the frame shift it
        // into the filter row's coordinates. With a row header of 30, a frame of 1 and a section
        // at 67, the edit starts at 98, or at 48 after scrolling by 50.
        e->setGeometry(offset + m_view->frameWidth() + header->sectionViewportPosition(c), 0, header->sectionSize(c), 24);
        e->show();
    }
}

} // namespace orvik
