/*
 * Defines five catalogue windows that differ from their base mainly in dataset, columns and size;
 * posting comes from TKatalogDlg. Each class has one FormVar pointer, which its destructor clears
 * if it refers to the dying window. The modal template fills that pointer for religions and
 * nations, then lets KatalogModalZeigen run and destroy the window. The class teachers alone
 * replace a cell editor, with a combo box filled from the teachers' dataset.
 */
#include "ui/kataloge/kataloge.h"

#include "data/dm.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/dataset/sqldataset.h"

#include <QComboBox>
#include <QStyledItemDelegate>
#include <QTableView>

namespace orvik {

namespace {

using Art = TKatalogModell::Art;

// The teacher cell of the class teachers: a combo box of the teachers'
// abbreviations with their display names.
class TLehrerAuswahlDelegate : public QStyledItemDelegate {
public:
    TLehrerAuswahlDelegate(Dataset* lehrer, int kuerzelBreite, QObject* parent)
        : QStyledItemDelegate(parent), m_lehrer(lehrer), m_breite(kuerzelBreite) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* c = new QComboBox(parent);
        c->setObjectName(QStringLiteral("LehrerCombo"));
        // Filling the list moves the cursor of the teachers' dataset itself, so the bookmark puts
        // it back on the record it had before.
        const Bookmark merk = m_lehrer->bookmark();
        for (m_lehrer->first(); !m_lehrer->eof(); m_lehrer->next()) {
            const QString k = m_lehrer->value(QStringLiteral("Kuerzel")).toString();
            // The entry carries the bare abbreviation as data beside the padded text. With a width
            // of 7, "AB" gets five spaces before the name; a longer abbreviation is kept whole and
            // pushes the name to the right.
            c->addItem(k.leftJustified(m_breite) + m_lehrer->value(QStringLiteral("Darstellname")).toString(), k);
        }
        m_lehrer->gotoBookmark(merk);
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        // An abbreviation missing from the list gives index -1, which leaves the combo box without
        // a choice; setModelData then writes nothing and the stored value stays.
        c->setCurrentIndex(c->findData(index.data(Qt::EditRole).toString()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        if (c->currentIndex() >= 0)
            model->setData(index, c->currentData(), Qt::EditRole);
    }

private:
    Dataset* m_lehrer;
    int m_breite;
};

template <class T>
int modal(QPointer<T>& var, TDM& dm, QWidget* parent)
{
    // Deleting first lets the old window's destructor clear var before the new one is stored; with
    // no window open this deletes null, which does nothing. The new window has no parent until
    // KatalogModalZeigen adopts it, and var is null again once that returns.
    delete var.data();
    auto* w = new T(dm);
    var = w;
    return KatalogModalZeigen(w, parent);
}

} // namespace

// ---------------------------------------------------------------- religions

TReligionenDlg::TReligionenDlg(TDM& dm, QWidget* parent)
    : TKatalogDlg(dm, QStringLiteral("ReligionenTable"), QStringLiteral("ReligionenDlg"), QStringLiteral("Religionen bearbeiten"),
                  {{QStringLiteral("Kuerzel"), QStringLiteral("Kürzel"), 6},
                   {QStringLiteral("Schluessel"), {}, 10},
                   {QStringLiteral("Bez"), QStringLiteral("Bezeichnung"), 43}},
                  parent)
{
    // With an average character width of c pixels the three columns ask for 59c + 36 and the
    // window gets 59c + 52, because Zeichen adds its 12 once here but once per column there.
    resize(Zeichen(6 + 10 + 43) + 40, 420);
}

TReligionenDlg::~TReligionenDlg()
{
    // The comparison keeps a window that is not the registered one from clearing another window's
    // entry.
    if (FormVar() == this)
        FormVar() = nullptr;
}

QPointer<TReligionenDlg>& TReligionenDlg::FormVar()
{
    // Created on the first call and null until assigned; returning it by reference lets callers
    // store a window in it.
    static QPointer<TReligionenDlg> var;
    return var;
}

int TReligionenDlg::ModalZeigen(TDM& dm, QWidget* parent)
{
    return modal(FormVar(), dm, parent);
}

// ---------------------------------------------------------------- nations

TNationenDlg::TNationenDlg(TDM& dm, QWidget* parent)
    : TKatalogDlg(dm, QStringLiteral("NationenTable"), QStringLiteral("NationenDlg"), QStringLiteral("Nationen bearbeiten"),
                  {{QStringLiteral("Kuerzel"), QStringLiteral("Kürzel"), 5},
                   {QStringLiteral("Schluessel"), {}, 10},
                   {QStringLiteral("Bez"), QStringLiteral("Bezeichnung"), 40}},
                  parent)
{
    // three digits, as the module's rule formats it
    if (Field* f = Table()->findField(QStringLiteral("Schluessel")); f && f->displayFormat().isEmpty())
        f->setDisplayFormat(QStringLiteral("000"));
    resize(Zeichen(5 + 10 + 40) + 40, 420);
}

TNationenDlg::~TNationenDlg()
{
    if (FormVar() == this)
        FormVar() = nullptr;
}

QPointer<TNationenDlg>& TNationenDlg::FormVar()
{
    static QPointer<TNationenDlg> var;
    return var;
}

int TNationenDlg::ModalZeigen(TDM& dm, QWidget* parent)
{
    return modal(FormVar(), dm, parent);
}

// ---------------------------------------------------------------- origins

THerkunftDlg::THerkunftDlg(TDM& dm, QWidget* parent)
    : TKatalogDlg(dm, QStringLiteral("HerkunftTable"), QStringLiteral("HerkunftDlg"), QStringLiteral("Herkunftsarten bearbeiten"),
                  {{QStringLiteral("Schluessel"), {}, 10}, {QStringLiteral("Bezeichnung"), {}, 80}}, parent)
{
    // 90 is the sum of both column widths, 10 and 80.
    resize(Zeichen(90) + 40, 420);
}

THerkunftDlg::~THerkunftDlg()
{
    if (FormVar() == this)
        FormVar() = nullptr;
}

QPointer<THerkunftDlg>& THerkunftDlg::FormVar()
{
    static QPointer<THerkunftDlg> var;
    return var;
}

// ---------------------------------------------------------------- sports

TSportartenDlg::TSportartenDlg(TDM& dm, QWidget* parent)
    : TKatalogDlg(dm, QStringLiteral("SportartenTable"), QStringLiteral("SportartenDlg"), QStringLiteral("Sportarten"),
                  {{QStringLiteral("Kuerzel"), QStringLiteral("Kürzel"), 2},
                   {QStringLiteral("Bezeichnung"), {}, 30},
                   {QStringLiteral("Individual"), QStringLiteral("Individual-Sportart?"), 6, Art::HakenMitText}},
                  parent)
{
    // the title is wider than the check box
    DBGrid1->setColumnWidth(2, std::max(Zeichen(6), DBGrid1->fontMetrics().horizontalAdvance(QStringLiteral("Individual-Sportart?")) + 16));
    // The third column counts as 20 instead of its declared 6, because its title of 20 characters
    // sets the width.
    resize(Zeichen(2 + 30 + 20) + 40, 420);
}

TSportartenDlg::~TSportartenDlg()
{
    if (FormVar() == this)
        FormVar() = nullptr;
}

QPointer<TSportartenDlg>& TSportartenDlg::FormVar()
{
    static QPointer<TSportartenDlg> var;
    return var;
}

// ---------------------------------------------------------------- class teachers

TKlassenLehrerDlg::TKlassenLehrerDlg(TDM& dm, QWidget* parent)
    : TKatalogDlg(dm, QStringLiteral("KlassenLehrerTable"), QStringLiteral("KlassenLehrerDlg"),
                  QStringLiteral("Klassen-Lehrkraft bearbeiten"),
                  {{QStringLiteral("Klasse"), {}, 4},
                   {QStringLiteral("Lehrer"), QStringLiteral("Lehrkraft"), 6},
                   {QStringLiteral("LehrerName"), QStringLiteral("Name"), 30}},
                  parent)
{
    // The view does not own a delegate, so the grid is passed as parent to delete it. Index 1 is
    // the place of Lehrer in the column list and has to follow if that order changes; 7 is the
    // padding of the abbreviations.
    DBGrid1->setItemDelegateForColumn(1, new TLehrerAuswahlDelegate(dm.LehrerTable(), 7, DBGrid1));
    resize(Zeichen(4 + 6 + 30) + 60, 420);
}

TKlassenLehrerDlg::~TKlassenLehrerDlg()
{
    if (FormVar() == this)
        FormVar() = nullptr;
}

QPointer<TKlassenLehrerDlg>& TKlassenLehrerDlg::FormVar()
{
    static QPointer<TKlassenLehrerDlg> var;
    return var;
}

} // namespace orvik
