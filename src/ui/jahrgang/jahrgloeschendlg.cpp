/*
 * Offers the year groups that TJahrgangVerwaltung lists for deletion and deletes the selected one.
 * Each list entry carries its number, which is handed back on "Ja". After a deletion the list is
 * read again and the window stays open, so several can be deleted in turn.
 */
#include "ui/jahrgang/jahrgloeschendlg.h"

#include "data/jahrgangverwaltung.h"
#include "platform/util/exception.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

TJahrgLoeschenDlg::TJahrgLoeschenDlg(TJahrgangVerwaltung& verwaltung, QWidget* parent)
    : QDialog(parent)
    , m_verwaltung(verwaltung)
{
    setWindowTitle(QStringLiteral("Löschen des aktuellen Jahrgang"));
    lbJahrgaenge = new QListWidget(this);
    auto* warnung =
        new QLabel(QStringLiteral("Bitte bedenken Sie: Mit dieser Operation löschen Sie alle Daten des gesamten Jahrganges!"),
                   this);
    auto* frage = new QLabel(QStringLiteral("Wollen Sie fortfahren?"), this);
    auto* hinweis =
        new QLabel(QStringLiteral("Hinweis: Sie können die Daten des aktuellen Jahrganges nicht löschen."), this);
    btnJa = new QPushButton(QStringLiteral("&Ja"), this);
    btnNein = new QPushButton(QStringLiteral("&Nein"), this);
    // Pressing Enter therefore does not start a deletion by default.
    btnNein->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnJa);
    buttons->addWidget(btnNein);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lbJahrgaenge);
    main->addWidget(warnung);
    main->addWidget(frage);
    main->addWidget(hinweis);
    main->addLayout(buttons);
    connect(btnJa, &QPushButton::clicked, this, &TJahrgLoeschenDlg::ja);
    connect(btnNein, &QPushButton::clicked, this, &QDialog::reject);
    fill();
}

// Replaces all entries, so an earlier selection is lost.
void TJahrgLoeschenDlg::fill()
{
    lbJahrgaenge->clear();
    for (const auto& [text, n] : m_verwaltung.LoeschListe()) {
        // Passing the list as parent appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(text, lbJahrgaenge);
        item->setData(Qt::UserRole, n);
    }
}

// Without a selection this throws instead of returning quietly, so a direct caller must expect the
// exception. When the deletion returns false, the list and its selection stay as they are.
void TJahrgLoeschenDlg::ja()
{
    QListWidgetItem* item = lbJahrgaenge->currentItem();
    if (!item)
        throw Exception(QStringLiteral("Wählen Sie einen Jahrgang aus"));
    if (m_verwaltung.JahrgangLoeschen(item->data(Qt::UserRole).toInt()))
        fill();
}

} // namespace orvik
