/*
 * Lets the user maintain the text templates for certificate remarks in a grid with a row of
 * navigator buttons. Grid and buttons work on the same dataset, which the caller supplies and
 * which must outlive the dialog. Edits can be posted by button, and pending ones are also posted
 * when the window loses activation. Errors from either path are shown in an error box. The open
 * window is registered in a static pointer for Instance().
 */
#include "ui/zeugnisse/zeugnbemerkdlg.h"

#include "ui/main/hilfe.h"

#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Returned by reference so that setFormVar() and the destructor can assign to it.
TZeugnBemerkDlg*& instanceRefZeugnbemerkdlg()
{
    static TZeugnBemerkDlg* w = nullptr;
    return w;
}

// One navigator button: object name, caption, tooltip and the dataset operation it triggers. The
// action takes the dataset as a parameter, so the table below needs no captures.
struct NavKnopf {
    const char* name;
    const char* text;
    const char* hinweis;
    std::function<void(Dataset&)> aktion;
};

} // namespace

TZeugnBemerkDlg::TZeugnBemerkDlg(SqlDataset& vorlagen, QWidget* parent) : TGeneralDlg(parent), m_vorlagen(vorlagen)
{
    setObjectName(QStringLiteral("ZeugnBemerkDlg"));
    setWindowTitle(QStringLiteral("Vorlagen für Zeugnisbemerkungen"));
    setMinimumSize(600, 300);
    grid = new TAbiDBGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setDataset(&m_vorlagen, {QStringLiteral("Eintrag"), QStringLiteral("Kurzform")});
    grid->setColumnWidth(0, fontMetrics().averageCharWidth() * 64);
    grid->setColumnWidth(1, fontMetrics().averageCharWidth() * 25);

    DBNavigator1 = new QWidget(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto* nav = new QHBoxLayout(DBNavigator1);
    nav->setContentsMargins(0, 0, 0, 0);
    // The order of the rows is the order of the buttons on screen and in NavigatorButtons. A
    // further button only needs a further row.
    const NavKnopf knoepfe[] = {
        {"nbFirst", "|<", "Erster Datensatz", [](Dataset& d) { d.first(); }},
        {"nbPrior", "<", "Vorheriger Datensatz", [](Dataset& d) { d.prior(); }},
        {"nbNext", ">", "Nächster Datensatz", [](Dataset& d) { d.next(); }},
        {"nbLast", ">|", "Letzter Datensatz", [](Dataset& d) { d.last(); }},
        {"nbInsert", "+", "Datensatz einfügen", [](Dataset& d) { d.insert(); }},
        {"nbDelete", "-", "Datensatz löschen", [](Dataset& d) { d.remove(); }},
        {"nbPost", "\u2713", "Daten speichern", [](Dataset& d) { d.post(); }},
        {"nbCancel", "x", "Bearbeitung abbrechen", [](Dataset& d) { d.cancel(); }},
        {"nbRefresh", "\u21BB", "Daten aktualisieren", [](Dataset& d) { d.refresh(); }},
    };
    for (const NavKnopf& k : knoepfe) {
        auto* b = new QToolButton(DBNavigator1);
        b->setObjectName(QLatin1String(k.name));
        // Captions and tooltips contain characters beyond ASCII, such as the check mark and
        // umlauts, and are decoded as UTF-8. The object names are plain ASCII.
        b->setText(QString::fromUtf8(k.text));
        b->setToolTip(QString::fromUtf8(k.hinweis));
        nav->addWidget(b);
        NavigatorButtons << b;
        // The action is copied into the lambda because the table is local to the constructor and
        // gone by the time of a click. Exceptions are caught inside, since they must not travel
        // through Qt's signal delivery.
        connect(b, &QToolButton::clicked, this, [this, a = k.aktion] {
            try {
                a(m_vorlagen);
            } catch (const Exception& e) {
                ShowErrorBox(this, e.message());
            }
        });
    }
    nav->addStretch();

    Label1 = new QLabel(PlatzhalterText(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    HelpButton = new QPushButton(QStringLiteral("Hilfe"), this);
    auto* unten = new QHBoxLayout;
    unten->addWidget(Label1, 1);
    unten->addWidget(HelpButton, 0, Qt::AlignBottom);
    connect(HelpButton, &QPushButton::clicked, this, [this] { THilfe::FensterHilfe(this); });
    auto* main = new QVBoxLayout(this);
    main->addWidget(DBNavigator1);
    main->addWidget(grid, 1);
    main->addLayout(unten);
    // Comes last, so Instance() does not return this window before its controls exist.
    setFormVar(this);
}

// Clears the entry only if it is still this window, so a newer one stays registered.
TZeugnBemerkDlg::~TZeugnBemerkDlg()
{
    if (instanceRefZeugnbemerkdlg() == this)
        instanceRefZeugnbemerkdlg() = nullptr;
}

TZeugnBemerkDlg* TZeugnBemerkDlg::Instance() { return instanceRefZeugnbemerkdlg(); }

void TZeugnBemerkDlg::setFormVar(TFormBase* window) { instanceRefZeugnbemerkdlg() = static_cast<TZeugnBemerkDlg*>(window); }

// Only describes the placeholders; nothing is substituted here. The case of the first letter
// selects the case of the inserted word: %er% gives er or sie, %Er% gives Er or Sie.
QString TZeugnBemerkDlg::PlatzhalterText()
{
    return QStringLiteral("Platzhalter in den Vorlagen:\n"
                          "%vorname% - Vorname des Schülers, %nachname% - Nachname des Schülers\n"
                          "%er% - er/sie, %Er% - Er/Sie, %ihm% - ihm/ihr, %Ihm% - Ihm/Ihr\n"
                          "%ihn% - ihn/sie, %Ihn% - Ihn/Sie, %sein% - sein/ihr, %Sein% - Sein/Ihr");
}

// Called from changeEvent(), that is from Qt's event handling, so a failed post is reported here
// rather than thrown further.
void TZeugnBemerkDlg::FormDeactivate()
{
    try {
        PostTables({&m_vorlagen});
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

// The event arrives on gaining and on losing activation; only the loss posts the edits. The base
// class handles the event first.
void TZeugnBemerkDlg::changeEvent(QEvent* event)
{
    TGeneralDlg::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        FormDeactivate();
}

} // namespace orvik
