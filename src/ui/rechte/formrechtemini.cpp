/*
 * Shows the rows of the user rights view for one element in a small tool window that cannot be
 * edited. The constructor ties one DatasetModel to the query of TdmRecht, and ShowAtPos has
 * TdmRecht load the rows of an element before the window appears.
 */
#include "ui/rechte/formrechtemini.h"

#include "data/dmrecht.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/sqldataset.h"

#include <QTableView>
#include <QVBoxLayout>

namespace orvik {

TFormRechteMini::TFormRechteMini(TdmRecht& recht, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_recht(recht)
{
    setObjectName(QStringLiteral("FormRechteMini"));
    setWindowTitle(QStringLiteral("FormRechteMini"));
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("gridRechte"));
    m_model = new DatasetModel(recht.qryBenutzerRechteView(), this);
    m_model->setColumns({QStringLiteral("Element"), QStringLiteral("Caption"), QStringLiteral("Benutzer"),
                         QStringLiteral("Rolle"), QStringLiteral("Recht")});
    grid->setModel(m_model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
}

void TFormRechteMini::ShowAtPos(const QRect& rect, const QString& element)
{
    setGeometry(rect);
    m_recht.LoadBenutzerRechteView(element);
    // Set again after the load with the same five names as in the constructor, so a change to the
    // list belongs in both places.
    m_model->setColumns({QStringLiteral("Element"), QStringLiteral("Caption"), QStringLiteral("Benutzer"),
                         QStringLiteral("Rolle"), QStringLiteral("Recht")});
    show();
}

} // namespace orvik
