/*
 * Shows the messages of a check in a window that stays open beside the import window. MyDoShow()
 * creates one shared instance or reuses it, and Binde() fills the tree with a row for each entry
 * of the list. A row keeps a pointer to its entry, which GeheZu() passes to the callback so that
 * the caller can jump to the record. The list and its entries belong to the caller and must
 * outlive the rows. Hiding keeps the instance; DoRelease() deletes it.
 */
#include "ui/csvimport/csvschuelerselectform.h"

#include "datamodel/schueler.h"
#include "exchange/csvimport/csvschueler.h"
#include "platform/ui/resdatamodule.h"

#include <QApplication>
#include <QCollator>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvik {

namespace {

// A QPointer, so it becomes null by itself when the owner deletes the window as its child.
QPointer<TCSVSchuelerSelectForm> instanz;

// A tree row tied to its entry. It adds itself to the tree on construction and does not own the
// entry.
class TMeldungItem : public QTreeWidgetItem {
public:
    TMeldungItem(QTreeWidget* tree, TCSVSchueler* e) : QTreeWidgetItem(tree), eintrag(e) {}
    // The sort key of a column, as the list compares it.
    QString schluessel(int spalte) const
    {
        // An entry may have no pupil; its name then counts as empty.
        const TSchueler* s = eintrag->Schueler();
        const QString name = s ? s->Nachname() + u'\x01' + s->Rufname() : QString();
        switch (spalte) {
        case 0:
            return QString::fromLatin1(eintrag->ClassInfo().name) + u'\x01' + name;
        case 1:
            return name;
        case 2:
            return MeldungsartAsString(eintrag->Meldungsart());
        default:
            return eintrag->Meldung();
        }
    }
    bool operator<(const QTreeWidgetItem& other) const override
    {
        // Built once on first use, since a comparison runs many times per sort. Case is ignored.
        static const QCollator collator = [] {
            QCollator c;
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }();
        const int spalte = treeWidget()->sortColumn();
        return collator.compare(schluessel(spalte), static_cast<const TMeldungItem&>(other).schluessel(spalte)) < 0;
    }
    TCSVSchueler* eintrag;
};

// Typing finds the row whose surname followed by first name begins alike.
class TMeldungsBaum : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    void keyboardSearch(const QString& search) override
    {
        // Keys typed within the system's input interval add up; after a longer pause the search
        // starts afresh.
        m_text = m_zeit.isValid() && m_zeit.elapsed() < QApplication::keyboardInputInterval() ? m_text + search : search;
        m_zeit.start();
        for (int i = 0; i < topLevelItemCount(); ++i) {
            const TSchueler* s = static_cast<TMeldungItem*>(topLevelItem(i))->eintrag->Schueler();
            const QString name = s ? s->Nachname() + s->Rufname() : QString();
            // Compared over the shorter of the two lengths: "meiera" against "MeierAnna" checks
            // six characters and fits. The test for n > 0 keeps rows without a name from matching
            // everything.
            const qsizetype n = std::min(name.size(), m_text.size());
            if (n > 0 && name.left(n).compare(m_text.left(n), Qt::CaseInsensitive) == 0) {
                setCurrentItem(topLevelItem(i));
                return;
            }
        }
    }

private:
    QString m_text;
    QElapsedTimer m_zeit;
};

// An absent module or an index past the end gives an empty icon instead of a failure.
QIcon bild(int index)
{
    if (!ResDataModule || index >= ResDataModule->ilCommon.size())
        return {};
    return ResDataModule->ilCommon[index];
}

} // namespace

TCSVSchuelerSelectForm::TCSVSchuelerSelectForm(QWidget* owner, TCSVSchuelerListe* liste, TOnSelectCSVSchueler aktion)
    : QDialog(owner), FOnSelectCSVSchueler(std::move(aktion))
{
    // Not modal, so the user can correct records in the import window while the messages stay in
    // view.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    lbUeberschrift = new QLabel(QStringLiteral("Bei der Validierung sind bei folgenden Datensätzen Probleme aufgetreten:"), this);
    lbLegende = new QLabel(this);
    lbLegende->setTextFormat(Qt::RichText);
    lbLegende->setText(QStringLiteral(
        "<b><font color=\"#8080FF\">Übergehen</font></b> bedeutet: Der Schüler kann importiert werden, unvollständige "
        "Daten werden übergangen<br><b><font color=\"#8080FF\">Fehler</font></b> bedeutet: Der Schüler kann nicht "
        "importiert werden"));
    tree = new TMeldungsBaum(this);
    tree->setColumnCount(4);
    tree->setHeaderLabels({QString(), QStringLiteral("Name"), QStringLiteral("Art"), QStringLiteral("Meldung")});
    tree->setRootIsDecorated(false);
    tree->header()->setSectionsClickable(true);
    layout->addWidget(lbUeberschrift);
    layout->addWidget(lbLegende);
    layout->addWidget(tree, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btnGeheZu = new QPushButton(QStringLiteral("Gehe zu"), this);
    btnGeheZu->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(btnGeheZu);
    knoepfe->addWidget(btnAbbrechen);
    layout->addLayout(knoepfe);
    resize(720, 400);
    connect(btnGeheZu, &QPushButton::clicked, this, &TCSVSchuelerSelectForm::GeheZu);
    connect(tree, &QTreeWidget::itemDoubleClicked, this, &TCSVSchuelerSelectForm::GeheZu);
    // Only hides the window; the instance and its rows stay for the next MyDoShow().
    connect(btnAbbrechen, &QPushButton::clicked, this, &QWidget::hide);
    connect(tree->header(), &QHeaderView::sectionClicked, this, &TCSVSchuelerSelectForm::sortiere);
    // Last, because it needs the finished tree.
    Binde(liste);
}

void TCSVSchuelerSelectForm::sortiere(int spalte)
{
    // Columns 2 and 3 are not sorted; a click there fills the tree again in the order of the list.
    if (spalte > 1) {
        // another column removes the sort
        m_sortSpalte = -1;
        tree->setSortingEnabled(false);
        tree->header()->setSortIndicatorShown(false);
        Binde(FCSVSchuelerListe);
        return;
    }
    // Evaluated before m_sortSpalte changes: the first click on a column gives ascending, the
    // second descending, the third ascending again.
    m_ordnung = spalte == m_sortSpalte && m_ordnung == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortSpalte = spalte;
    Binde(FCSVSchuelerListe);
}

// Rebuilds all rows from the list. A null list leaves an empty tree and a title with the count 0.
void TCSVSchuelerSelectForm::Binde(TCSVSchuelerListe* liste)
{
    FCSVSchuelerListe = liste;
    // With sorting on, rows would be moved while they are still being filled.
    tree->setSortingEnabled(false);
    tree->clear();
    const int n = liste ? liste->Count() : 0;
    for (int i = 0; i < n; ++i) {
        TCSVSchueler* e = liste->GetItems(i);
        auto* item = new TMeldungItem(tree, e);
        const TSchueler* s = e->Schueler();
        item->setIcon(0, bild(0));
        item->setText(1, s ? s->Nachname() + QStringLiteral(", ") + s->Rufname() : QString());
        // An entry without a pupil gets icon 4 too, like every pupil who is not gWeiblich.
        item->setIcon(1, bild(s && s->Geschlecht() == gWeiblich ? 3 : 4));
        item->setText(2, MeldungsartAsString(e->Meldungsart()));
        item->setText(3, e->Meldung());
        // The message may be wider than its column, so each column shows the whole text as
        // tooltip.
        for (int c = 0; c < 4; ++c)
            item->setToolTip(c, e->Meldung());
    }
    if (m_sortSpalte >= 0) {
        tree->sortItems(m_sortSpalte, m_ordnung);
        tree->header()->setSortIndicatorShown(true);
        tree->header()->setSortIndicator(m_sortSpalte, m_ordnung);
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            tree->topLevelItem(i)->setBackground(m_sortSpalte, QColor(0xF7, 0xF7, 0xF7));
    }
    setWindowTitle(QStringLiteral("CSV-Validierung: Meldungen (%1)").arg(n));
}

// The number counts the rows as displayed, which can differ from the position in the list. A row
// outside the tree gives null.
TCSVSchueler* TCSVSchuelerSelectForm::Eintrag(int zeile) const
{
    auto* item = static_cast<TMeldungItem*>(tree->topLevelItem(zeile));
    return item ? item->eintrag : nullptr;
}

void TCSVSchuelerSelectForm::GeheZu()
{
    auto* item = static_cast<TMeldungItem*>(tree->currentItem());
    // Without a current row the callback receives null and has to cope with it.
    if (FOnSelectCSVSchueler)
        FOnSelectCSVSchueler(item ? item->eintrag : nullptr);
}

// Shows the list for a new check. An existing window gets the new callback and entries and keeps
// its owner; owner only counts when the window is created.
TCSVSchuelerSelectForm* TCSVSchuelerSelectForm::MyDoShow(QWidget* owner, TCSVSchuelerListe* liste,
                                                         TOnSelectCSVSchueler aktion)
{
    if (instanz) {
        instanz->FCSVSchuelerListe = nullptr;
        instanz->FOnSelectCSVSchueler = std::move(aktion);
        instanz->Binde(liste);
    } else {
        instanz = new TCSVSchuelerSelectForm(owner, liste, std::move(aktion));
    }
    instanz->show();
    // An open window may lie behind others, and show() alone would not bring it forward.
    instanz->raise();
    return instanz;
}

void TCSVSchuelerSelectForm::MyDoClose()
{
    if (instanz)
        instanz->hide();
}

// Works without an instance too, as deleting null does nothing. A later MyDoShow() creates a new
// window.
void TCSVSchuelerSelectForm::DoRelease()
{
    delete instanz.data();
    instanz = nullptr;
}

// Null before the first MyDoShow() and after DoRelease(); a hidden window is still returned.
TCSVSchuelerSelectForm* TCSVSchuelerSelectForm::Instanz()
{
    return instanz;
}

} // namespace orvik
