/*
 * Lets the user choose the current time point of the open year group and hands the choice to a
 * callback given at construction. fill() rebuilds the radio buttons from TZeitpunkte, at
 * construction and again in OpenJahrgang(), and locks the apply button until a choice is clicked.
 * uebernehmen() turns the checked button into an id and calls the callback, which gets the
 * progress bar for its run. The dialog registers itself in a static pointer that Instance()
 * returns.
 */
#include "ui/jahrgang/zpaenderndlg.h"

#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/zeitpunkte.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvik {

namespace {
// One pointer shared by the whole program, null while no dialog is registered.
TZPAendernDlg*& instanceRefZpaenderndlg()
{
    static TZPAendernDlg* w = nullptr;
    return w;
}
} // namespace

TZPAendernDlg::TZPAendernDlg(TGlobalDM& global, ChangeAktZP change, QWidget* parent)
    : TGeneralDlg(parent)
    , m_global(global)
    , m_change(std::move(change))
{
    setObjectName(QStringLiteral("ZPAendernDlg"));
    setWindowTitle(QStringLiteral("Aktuellen Zeitpunkt ändern"));
    rgZeitpunkt = new QGroupBox(QStringLiteral("neuer Zeitpunkt"), this);
    new QVBoxLayout(rgZeitpunkt);
    m_group = new QButtonGroup(this);
    cbUeberpruefen = new QCheckBox(QStringLiteral("Schüler überprüfen"), this);
    cbUeberpruefen->setChecked(true);
    progress = new QProgressBar(this);
    progress->setVisible(false);
    btnUebernehmen = new QPushButton(QStringLiteral("Übernehmen"), this);
    btnSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbUeberpruefen);
    buttons->addStretch();
    buttons->addWidget(btnUebernehmen);
    buttons->addWidget(btnSchliessen);
    auto* main = new QVBoxLayout(this);
    main->addWidget(rgZeitpunkt);
    main->addWidget(progress);
    main->addLayout(buttons);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int) { btnUebernehmen->setEnabled(true); });
    connect(btnUebernehmen, &QPushButton::clicked, this, &TZPAendernDlg::uebernehmen);
    connect(btnSchliessen, &QPushButton::clicked, this, &QWidget::close);
    // fill() uses m_group, the layout of rgZeitpunkt and btnUebernehmen, so it has to come after
    // they are created.
    fill();
    setFormVar(this);
}

TZPAendernDlg::~TZPAendernDlg()
{
    // Clears the pointer only if it still names this dialog; one that registered later keeps its
    // entry.
    if (instanceRefZpaenderndlg() == this)
        instanceRefZpaenderndlg() = nullptr;
}

TZPAendernDlg* TZPAendernDlg::Instance()
{
    return instanceRefZpaenderndlg();
}

void TZPAendernDlg::setFormVar(TFormBase* window)
{
    // The cast is unchecked: the window must be a TZPAendernDlg or null.
    instanceRefZpaenderndlg() = static_cast<TZPAendernDlg*>(window);
}

void TZPAendernDlg::OpenJahrgang()
{
    fill();
}

QList<QRadioButton*> TZPAendernDlg::items() const
{
    QList<QRadioButton*> out;
    for (QAbstractButton* b : m_group->buttons())
        out << static_cast<QRadioButton*>(b);
    return out;
}

void TZPAendernDlg::fill()
{
    // buttons() returns a list of its own, so removing from the group does not disturb the loop.
    // Deleting a button also takes it out of the layout.
    for (QAbstractButton* b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    TInfoDM* info = m_global.infoDMModule();
    const bool vorkurs = info && TGlobalDM::istAbendGymOderKolleg(info->GetSchulart());
    // Without an info module no button is preselected through a real time point, and the entry
    // with ID 1 is left out.
    const int aktuell = info ? info->Zeitpunkt() : 0;
    for (const auto& z : TZeitpunkte::alle()) {
        // The time point with ID 1 is offered only where istAbendGymOderKolleg holds for the type
        // of school.
        if (z.ID == 1 && !vorkurs)
            continue;
        auto* b = new QRadioButton(QString::fromUtf8(z.Bezeichnung), rgZeitpunkt);
        b->setProperty("guid", QString::fromLatin1(z.GUID));
        rgZeitpunkt->layout()->addWidget(b);
        m_group->addButton(b, z.ID);
        // setChecked() does not emit idClicked, so preselecting the current time point does not
        // unlock the apply button.
        if (z.ID == aktuell)
            b->setChecked(true);
    }
    btnUebernehmen->setEnabled(false);
}

void TZPAendernDlg::uebernehmen()
{
    QAbstractButton* b = m_group->checkedButton();
    if (!b)
        return;
    // The id comes from the GUID kept on the button, not from the group id; a negative result
    // means it is unknown, and nothing is changed.
    const int id = TZeitpunkte::idVonGuid(b->property("guid").toString());
    if (id < 0)
        return;
    progress->setVisible(true);
    // The destructor hides the bar and locks the button on a normal return as well as on an
    // exception from m_change. The dialog must therefore outlive the callback.
    struct Done {
        TZPAendernDlg* d;
        ~Done()
        {
            d->progress->setVisible(false);
            d->btnUebernehmen->setEnabled(false);
        }
    } done{this};
    if (m_change)
        m_change(id, cbUeberpruefen->isChecked(), progress);
}

} // namespace orvik
