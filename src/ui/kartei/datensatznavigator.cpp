/*
 * Drives one dataset from a row of tool buttons and keeps the buttons in step with its state. A
 * click runs through ausfuehren, which performs the operation, shows a failure and then refreshes
 * the buttons. Signals of the dataset refresh them as well, so changes made elsewhere are
 * followed. The dataset is held by a QPointer: once it is destroyed the pointer is null, and the
 * buttons count as closed at the next refresh.
 */
#include "ui/kartei/datensatznavigator.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/datasetexception.h"
#include "platform/ui/errorbox.h"

#include <QHBoxLayout>
#include <QMessageBox>

namespace orvik {

namespace {

struct KnopfText {
    const char* text;
    const char* hinweis;
};

// Indexed by the enum Knopf, so the entries must keep its order: Erster is 0 and Aktualisieren is
// 9.
const KnopfText Texte[] = {
    {"|<", "Erster Datensatz"},  {"<", "Voriger Datensatz"},   {">", "Nächster Datensatz"},
    {">|", "Letzter Datensatz"}, {"+", "Datensatz einfügen"},  {"-", "Datensatz löschen"},
    {"▲", "Datensatz bearbeiten"}, {"✓", "Speichern"},         {"✗", "Abbrechen"},
    {"↻", "Daten aktualisieren"},
};

} // namespace

TDatensatzNavigator::TDatensatzNavigator(Dataset* dataset, std::initializer_list<Knopf> knoepfe, QWidget* parent)
    : QWidget(parent), m_ds(dataset)
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    for (Knopf k : knoepfe) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(Texte[k].text));
        b->setToolTip(QString::fromUtf8(Texte[k].hinweis));
        b->setObjectName(QString::fromUtf8(Texte[k].hinweis));
        connect(b, &QToolButton::clicked, this, [this, k] { ausfuehren(k); });
        l->addWidget(b);
        m_knoepfe[k] = b;
    }
    l->addStretch();
    if (dataset) {
        connect(dataset, &Dataset::stateChange, this, &TDatensatzNavigator::zustandZeigen);
        connect(dataset, &Dataset::dataChange, this, [this](Field* f) {
            // A change of a single field is skipped; a null field means the row or the whole set
            // changed, which can move bof, eof or emptiness.
            if (!f)
                zustandZeigen();
        });
    }
    zustandZeigen();
}

QToolButton* TDatensatzNavigator::knopf(Knopf k) const
{
    // A button the page did not ask for gives null.
    auto it = m_knoepfe.find(k);
    return it == m_knoepfe.end() ? nullptr : it->second;
}

void TDatensatzNavigator::zustandZeigen()
{
    const bool offen = m_ds && m_ds->isActive();
    const bool edit = offen && m_ds->isEditing();
    const bool leer = !offen || m_ds->isEmpty();
    const bool schreibbar = offen && m_ds->canModify();
    // An open, writable but empty set, for example, enables insert and refuses delete and edit.
    // During an edit the moves and the refresh are off, while post and cancel are on.
    for (auto [k, b] : m_knoepfe) {
        bool an = offen;
        switch (k) {
        case Erster:
        case Voriger:
            an = offen && !edit && !m_ds->bof();
            break;
        case Naechster:
        case Letzter:
            an = offen && !edit && !m_ds->eof();
            break;
        case Einfuegen:
            an = schreibbar;
            break;
        case Loeschen:
        case Bearbeiten:
            an = schreibbar && !leer && !edit;
            break;
        case Speichern:
        case Abbrechen:
            an = edit;
            break;
        case Aktualisieren:
            an = offen && !edit;
            break;
        }
        b->setEnabled(an);
    }
}

void TDatensatzNavigator::ausfuehren(Knopf k)
{
    if (!m_ds || !m_ds->isActive())
        return;
    try {
        switch (k) {
        case Erster: m_ds->first(); break;
        case Voriger: m_ds->prior(); break;
        case Naechster: m_ds->next(); break;
        case Letzter: m_ds->last(); break;
        case Einfuegen: m_ds->insert(); break;
        case Loeschen:
            // The comparison with Yes belongs to the message box alone, since == binds tighter
            // than ?:. With a callback set, its bool decides directly.
            if (LoeschenBestaetigen ? LoeschenBestaetigen()
                                    : QMessageBox::question(this, QString(), QStringLiteral("Datensatz löschen?"))
                        == QMessageBox::Yes)
                m_ds->remove();
            break;
        case Bearbeiten: m_ds->edit(); break;
        case Speichern: m_ds->post(); break;
        case Abbrechen: m_ds->cancel(); break;
        case Aktualisieren: m_ds->refresh(); break;
        }
    } catch (const AbortOperation&) {
        // refused on purpose
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
    // Reached after a failure too, so the buttons show the state the dataset was really left in.
    zustandZeigen();
    // Also sent when the operation failed or the delete was declined, so a receiver must not take
    // it as success.
    emit geklickt(k);
}

} // namespace orvik
