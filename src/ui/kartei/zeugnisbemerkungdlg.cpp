/*
 * Lists the remarks of a dataset and hands back the text of the selected one. The constructor
 * copies the rows into the list once, so Eintrag later reads from the list item and no longer
 * needs the dataset.
 */
#include "ui/kartei/zeugnisbemerkungdlg.h"

#include "platform/dataset/dataset.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

TZeugnisBemerkungDlg::TZeugnisBemerkungDlg(Dataset& bemerkungen, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Zeugnisbemerkungen"));
    auto* l = new QVBoxLayout(this);
    Liste = new QListWidget(this);
    l->addWidget(Liste);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    l->addWidget(knoepfe);
    if (!bemerkungen.isActive())
        bemerkungen.open();
    const Field* anzeige = bemerkungen.findField(QStringLiteral("Anzeige"));
    const Field* eintrag = bemerkungen.findField(QStringLiteral("Eintrag"));
    // Without a field Eintrag there is nothing to return, so the list stays empty.
    for (int r = 0; eintrag && r < bemerkungen.recordCount(); ++r) {
        // If the field Anzeige is missing, the remark's own text serves as the line.
        auto* item = new QListWidgetItem(
            anzeige ? bemerkungen.valueAt(r, anzeige->index()).toString() : bemerkungen.valueAt(r, eintrag->index()).toString(),
            Liste);
        // The full text travels with the line, since the caption may differ from it.
        item->setData(Qt::UserRole, bemerkungen.valueAt(r, eintrag->index()));
    }
    if (Liste->count() > 0)
        Liste->setCurrentRow(0);
    // An empty list can only be cancelled.
    knoepfe->button(QDialogButtonBox::Ok)->setEnabled(Liste->count() > 0);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Liste, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(420, 360);
}

QString TZeugnisBemerkungDlg::Eintrag() const
{
    // Gives an empty string when no line is current.
    QListWidgetItem* i = Liste->currentItem();
    return i ? i->data(Qt::UserRole).toString() : QString();
}

} // namespace orvik
