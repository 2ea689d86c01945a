/*
 * Extends the catalogue window with a quick search, edit fields below the grid and a masked
 * password column. Grid, search and edits work on one dataset, so its current record decides what
 * the edits show and whose password the button displays. The button's handler checks the right,
 * refreshes the data unless an edit is open, logs, and then calls a replaceable display function.
 * FehlerText masks the password in messages the base class passes to it.
 */
#include "ui/kataloge/lehrerdlg.h"

#include "data/dm.h"
#include "data/infodm.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/datasetfieldbinding.h"
#include "platform/ui/searchedit.h"
#include "ui/exams/dbfeldedit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

namespace orvik {

namespace {

// The column list, the display and FehlerText all reach the field through this name, so it has to
// match the dataset's field.
const QString kPasswort = QStringLiteral("markelo_passwort");

// Entering a password: masked, starting empty; an empty entry keeps the
// stored one.
class TPasswortDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QStringLiteral("PasswortEdit"));
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(255);
        return e;
    }
    // The inherited version would copy the model's edit value into the line edit; this one leaves
    // it blank.
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString t = static_cast<QLineEdit*>(editor)->text();
        if (!t.isEmpty())
            model->setData(index, t, Qt::EditRole);
    }
};

} // namespace

TLehrerDlg::TLehrerDlg(TDM& dm, QWidget* parent)
    : TKatalogDlg(dm, QStringLiteral("LehrerTable"), QStringLiteral("LehrerDlg"), QStringLiteral("Lehrkräfte bearbeiten"),
                  {{QStringLiteral("Kuerzel"), QStringLiteral("Kürzel"), 7},
                   {QStringLiteral("Vorname"), {}, 17},
                   {QStringLiteral("Nachname"), {}, 17},
                   {QStringLiteral("Geschlecht"), QStringLiteral("G."), 2},
                   {QStringLiteral("Titel"), {}, 13},
                   {QStringLiteral("Anrede"), {}, 13},
                   {kPasswort, QStringLiteral("Markelo Passwort"), 255, TKatalogModell::Art::Maskiert}},
                  parent)
{
    // 6 is the position of the password in the column list above and has to change with it. The
    // grid as parent deletes the delegate, which the view does not own.
    DBGrid1->setItemDelegateForColumn(6, new TPasswortDelegate(DBGrid1));
    Dataset* t = Table();

    auto* suche = new QGroupBox(QStringLiteral("Schnellsuche"), this);
    auto* sl = new QHBoxLayout(suche);
    // Builds one label with its search box. The buddy makes the & letters work: K leads to the
    // abbreviation, C to the surname.
    auto sucher = [&](const QString& label, const QString& name, const QString& feld) {
        auto* e = new TSearchEdit(suche);
        e->setObjectName(name);
        e->setDataSet(new DatasetLocateTarget(t, e));
        e->setDataFields(feld);
        auto* l = new QLabel(label, suche);
        l->setBuddy(e);
        sl->addWidget(l);
        sl->addWidget(e);
        return e;
    };
    KuerzelSuche = sucher(QStringLiteral("&Kürzel:"), QStringLiteral("KuerzelSuche"), QStringLiteral("Kuerzel"));
    NachnameSuche = sucher(QStringLiteral("Na&chname:"), QStringLiteral("NachnameSuche"), QStringLiteral("Nachname"));
    sl->addStretch();
    PasswortAnzeigenBtn = new QPushButton(QStringLiteral("Markelo-Passwort anzeigen"), suche);
    PasswortAnzeigenBtn->setObjectName(QStringLiteral("PasswortAnzeigenBtn"));
    sl->addWidget(PasswortAnzeigenBtn);
    // The base constructor has already added navigator and grid, so index 0 places the search
    // above both.
    Layout()->insertWidget(0, suche);

    auto* ansicht = new QGridLayout;
    // Each field takes two cells of the layout, label then edit: spalte 2 uses columns 4 and 5.
    // laenge caps the number of characters that can be typed.
    auto feld = [&](const QString& label, const QString& name, int zeile, int spalte, int laenge) {
        auto* e = new TDBFeldEdit(new DatasetFieldBinding(t, name), this);
        e->setObjectName(name + QStringLiteral("Edit"));
        e->setMaxLength(laenge);
        auto* l = new QLabel(label, this);
        l->setBuddy(e);
        ansicht->addWidget(l, zeile, spalte * 2);
        ansicht->addWidget(e, zeile, spalte * 2 + 1);
        return e;
    };
    KuerzelEdit = feld(QStringLiteral("Kürzel:"), QStringLiteral("Kuerzel"), 0, 0, 10);
    VornameEdit = feld(QStringLiteral("Vorname:"), QStringLiteral("Vorname"), 0, 1, 20);
    NachnameEdit = feld(QStringLiteral("Nachname:"), QStringLiteral("Nachname"), 0, 2, 25);
    GeschlechtEdit = feld(QStringLiteral("Geschlecht:"), QStringLiteral("Geschlecht"), 0, 3, 1);
    GeschlechtEdit->Grossbuchstaben = true;
    TitelEdit = feld(QStringLiteral("Titel:"), QStringLiteral("Titel"), 1, 0, 20);
    AnredeEdit = feld(QStringLiteral("Anrede:"), QStringLiteral("Anrede"), 1, 1, 15);
    Layout()->addLayout(ansicht);
    connect(PasswortAnzeigenBtn, &QPushButton::clicked, this, &TLehrerDlg::PasswortAnzeigenClick);
    // The password column is declared 255 characters wide but counts as 20 here, so the sum is 89
    // and the grid has to scroll sideways for the rest.
    resize(Zeichen(7 + 17 + 17 + 2 + 13 + 13 + 20) + 60, 520);
}

TLehrerDlg::~TLehrerDlg()
{
    if (FormVar() == this)
        FormVar() = nullptr;
}

QPointer<TLehrerDlg>& TLehrerDlg::FormVar()
{
    static QPointer<TLehrerDlg> var;
    return var;
}

void TLehrerDlg::showEvent(QShowEvent* event)
{
    TKatalogDlg::showEvent(event);
    // Runs on each show event, so a window shown again starts in the search box too.
    KuerzelSuche->setFocus();
}

// Returns the function by reference, so that another one can be assigned, for instance to receive
// the text without a modal box.
std::function<void(QWidget*, const QString&, const QString&)>& TLehrerDlg::PasswortAnzeige()
{
    static std::function<void(QWidget*, const QString&, const QString&)> f = [](QWidget* parent, const QString& k,
                                                                                 const QString& p) {
        // Passing both texts to one arg call replaces them in a single pass, so a %1 or %2 inside
        // a value stays as it is.
        QMessageBox::information(parent, QStringLiteral("Markelo-Passwort"),
                                 QStringLiteral("Markelo-Passwort der Lehrkraft %1:\n\n%2").arg(k, p));
    };
    return f;
}

void TLehrerDlg::PasswortAnzeigenClick()
{
    const auto& hat = services().hatRecht;
    if (hat && !hat(RechteFormName())) {
        if (services().warning)
            services().warning(this, QString::fromUtf8(KeineRechteMessage));
        return;
    }
    // With an edit open the refresh below is skipped, and the values come from the dataset as it
    // stands.
    Dataset* t = Table();
    // the grade-file export stores passwords behind the window's back
    if (!t->isEditing())
        t->refresh();
    if (t->isEmpty())
        return;
    const QString kuerzel = t->value(QStringLiteral("Kuerzel")).toString();
    const QString passwort = t->value(kPasswort).toString();
    if (passwort.isEmpty()) {
        PasswortAnzeige()(this, kuerzel, QStringLiteral("--kein Passwort vergeben--"));
        return;
    }
    // Logged before the display, since the default message box blocks until it is closed. The
    // branch without a password returns earlier and leaves no entry.
    dm().context().LogActivity(logAktShow, kuerzel, QStringLiteral("Markelo Passwort angezeigt"));
    PasswortAnzeige()(this, kuerzel, passwort);
}

// The base calls this for refused posts and model errors. It takes the password of the current
// record and replaces each occurrence with eight asterisks, whatever its length; without a record
// or a password the message passes unchanged.
QString TLehrerDlg::FehlerText(const QString& message) const
{
    // the password never shows in an error
    QString m = message;
    Dataset* t = Table();
    if (t && !t->isEmpty()) {
        const QString p = t->value(kPasswort).toString();
        if (!p.isEmpty())
            m.replace(p, QStringLiteral("********"));
    }
    return m;
}

} // namespace orvik
