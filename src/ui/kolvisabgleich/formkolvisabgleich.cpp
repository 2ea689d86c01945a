/*
 * Shows pupils whose data differ between Sevrano and KolViS side by side and copies the KolViS
 * values into the pupil table on request. Each change of the Sevrano row starts a search for its
 * partner, which links the KolViS dataset by one key after another; then the fields are compared,
 * differences marked and the button set. A click copies the values, refreshes the list and, once
 * nothing is left, reports this and closes the window. Showing the window refreshes both datasets
 * first, and closing it restarts the timer passed in. The flag m_waehlt keeps the partner's own
 * change signals quiet during the search.
 */
#include "ui/kolvisabgleich/formkolvisabgleich.h"

#include "data/dm.h"
#include "data/kolvisabgleichsql.h"
#include "data/usermessages.h"
#include "platform/dataset/sqldataset.h"
#include "ui/kolvisabgleich/vertikalgrid.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// A plain pointer that does not clear itself, so the destructor has to do it.
TFormKolvisAbgleich*& instanceRef()
{
    static TFormKolvisAbgleich* w = nullptr;
    return w;
}

const QList<TVertikalGrid::Zeile>& gridZeilen()
{
    // Each pair is the caption and the field it shows, as in "Telefon2" for TelefonMobil. Both
    // grids use this list, so equal fields stand in equal rows.
    static const QList<TVertikalGrid::Zeile> z = {
        {QStringLiteral("Vorname"), QStringLiteral("Vorname")},
        {QStringLiteral("Nachname"), QStringLiteral("Nachname")},
        {QStringLiteral("Geburtsdatum"), QStringLiteral("Geburtsdatum")},
        {QStringLiteral("Geburtsort"), QStringLiteral("Geburtsort")},
        {QStringLiteral("Geschlecht"), QStringLiteral("Geschlecht")},
        {QStringLiteral("Strasse"), QStringLiteral("Strasse")},
        {QStringLiteral("PLZ"), QStringLiteral("PLZ")},
        {QStringLiteral("Wohnort"), QStringLiteral("Wohnort")},
        {QStringLiteral("Telefon"), QStringLiteral("Telefon")},
        {QStringLiteral("Telefon2"), QStringLiteral("TelefonMobil")},
        {QStringLiteral("E-Mail"), QStringLiteral("EMail")},
        {QStringLiteral("SchuelerNr"), QStringLiteral("SchuelerNr")},
        {QStringLiteral("SibankIdent"), QStringLiteral("SibankIdent")},
        {QStringLiteral("Eindeutige ID"), QStringLiteral("guid")},
        {QStringLiteral("Letzte Änderung"), QStringLiteral("lastmodified")},
    };
    return z;
}

// The values compared (exactly) and marked.
const char* const Verglichen[] = {"Vorname", "Nachname", "Geschlecht", "Strasse", "PLZ", "Wohnort", "Telefon",
                                  "TelefonMobil", "EMail", "Geburtsdatum", "Geburtsort"};

QString text(const SqlDataset* d, const char* feld) { return d->value(QString::fromLatin1(feld)).toString(); }

} // namespace

const char* const TFormKolvisAbgleich::AktuellText = "Alle Daten sind auf dem aktuellen Stand. ";
const char* const TFormKolvisAbgleich::AbgeglichenText = "Alle Daten wurden abgeglichen. ";
const char* const TFormKolvisAbgleich::MehrereText =
    "Achtung: Es wurden mehrere Datensätze gefunden!\r\nBitte weisen Sie den passenden Schüler-Datensatz zu.";
const char* const TFormKolvisAbgleich::VerbindenText = "<- Datensatz verbinden und abgleichen";
const char* const TFormKolvisAbgleich::AbgleichenText = "<- Datensatz abgleichen";

TFormKolvisAbgleich::TFormKolvisAbgleich(TDM& dm, QTimer* aTimer, QWidget* parent)
    : TGeneralKWDlg(parent), fTimer(aTimer), m_dm(dm), m_sevrano(dm.DiffDataSevranoQuery()),
      m_kolvis(dm.DiffDataKolvisQuery())
{
    setObjectName(QStringLiteral("FormKolvisAbgleich"));
    setWindowTitle(QStringLiteral("KolViS Datenabgleich"));
    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QLabel(QStringLiteral("Gleichen Sie die Daten zwischen KolViS und Sevrano ab. "), this);
    oben->setObjectName(QStringLiteral("lblOben"));
    haupt->addWidget(oben);

    auto* mitte = new QHBoxLayout;
    gridSevrano = new TVertikalGrid(QStringLiteral("Sevrano"), gridZeilen(), this);
    gridSevrano->setObjectName(QStringLiteral("gridSevrano"));
    mitte->addWidget(gridSevrano, 1);
    auto* rechts = new QVBoxLayout;
    gridKolvis = new TVertikalGrid(QStringLiteral("KolViS"), gridZeilen(), this);
    gridKolvis->setObjectName(QStringLiteral("gridKolvis"));
    rechts->addWidget(gridKolvis, 1);
    navKolvis = new QWidget(this);
    navKolvis->setObjectName(QStringLiteral("navKolvis"));
    auto* nav = new QHBoxLayout(navKolvis);
    nav->setContentsMargins(0, 0, 0, 0);
    navPrior = new QToolButton(navKolvis);
    navPrior->setArrowType(Qt::LeftArrow);
    navPrior->setToolTip(QStringLiteral("Vorheriger Datensatz"));
    navNext = new QToolButton(navKolvis);
    navNext->setArrowType(Qt::RightArrow);
    navNext->setToolTip(QStringLiteral("Nächster Datensatz"));
    navRefresh = new QToolButton(navKolvis);
    navRefresh->setText(QStringLiteral("Aktualisieren"));
    nav->addWidget(navPrior);
    nav->addWidget(navNext);
    nav->addWidget(navRefresh);
    nav->addStretch();
    rechts->addWidget(navKolvis);
    lblInfo = new QLabel(QString::fromUtf8(MehrereText), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setStyleSheet(QStringLiteral("color: red;"));
    rechts->addWidget(lblInfo);
    mitte->addLayout(rechts, 1);
    haupt->addLayout(mitte, 1);

    btnConnectSchueler = new QPushButton(QString::fromUtf8(AbgleichenText), this);
    btnConnectSchueler->setObjectName(QStringLiteral("btnConnectSchueler"));
    btnAlleVerbinden = new QPushButton(QStringLiteral("Alle eindeutigen Datensätze automatisch verbinden"), this);
    btnAlleVerbinden->setObjectName(QStringLiteral("btnAlleVerbinden"));
    btnAlleVerbinden->setVisible(false);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btnConnectSchueler);
    knoepfe->addWidget(btnAlleVerbinden);
    knoepfe->addStretch();
    haupt->addLayout(knoepfe);
    chkAutoKolvisAbgleich = new QCheckBox(QStringLiteral("Automatische Prüfung der Daten alle 5 Minuten"), this);
    chkAutoKolvisAbgleich->setObjectName(QStringLiteral("chkAutoKolvisAbgleich"));
    haupt->addWidget(chkAutoKolvisAbgleich);
    auto* unten = new QLabel(
        QStringLiteral("Das Fenster kann manuell über \"Schülerdaten -> KolViS Schülerdatenabgleich\" aufgerufen werden."), this);
    unten->setObjectName(QStringLiteral("lblUnten"));
    haupt->addWidget(unten);

    GUIDUpdateScript = new SqlDataset(this);
    GUIDUpdateScript->setObjectName(QStringLiteral("GUIDUpdateScript"));
    // The text is fixed here, but the database and the two name macros are filled in by FormShow
    // before it runs.
    GUIDUpdateScript->setSql(KolvisAbgleichSql::GUIDUpdate());

    navKolvis->setVisible(false);
    lblInfo->setVisible(false);
    btnConnectSchueler->setEnabled(false);
    gridSevrano->setDataset(m_sevrano);
    gridKolvis->setDataset(m_kolvis);
    if (m_sevrano)
        connect(m_sevrano, &Dataset::dataChange, this, [this](Field* f) {
            // Signals that carry a single field are ignored; only those without one start a new
            // search.
            if (!f)
                DiffDataSevranoSourceDataChange();
        });
    if (m_kolvis)
        connect(m_kolvis, &Dataset::dataChange, this, [this](Field* f) {
            // The search relinks and moves this dataset several times. Without the flag each step
            // would compare against a partner not yet settled.
            if (!f && !m_waehlt)
                vergleichen();
        });
    connect(navPrior, &QToolButton::clicked, this, [this] { m_kolvis->prior(); });
    connect(navNext, &QToolButton::clicked, this, [this] { m_kolvis->next(); });
    connect(navRefresh, &QToolButton::clicked, this, [this] { m_kolvis->refresh(); });
    connect(btnConnectSchueler, &QPushButton::clicked, this, &TFormKolvisAbgleich::btnConnectSchuelerClick);
    connect(btnAlleVerbinden, &QPushButton::clicked, this, &TFormKolvisAbgleich::btnConnectSchuelerClick);
    connect(chkAutoKolvisAbgleich, &QCheckBox::clicked, this, &TFormKolvisAbgleich::chkAutoKolvisAbgleichClick);
    resize(720, 520);
    setFormVar(this);
}

TFormKolvisAbgleich::~TFormKolvisAbgleich()
{
    // A newer window may already have registered itself, and its entry must survive.
    if (instanceRef() == this)
        instanceRef() = nullptr;
}

TFormKolvisAbgleich* TFormKolvisAbgleich::Instance() { return instanceRef(); }

// The cast is unchecked: the argument must be a TFormKolvisAbgleich or null.
void TFormKolvisAbgleich::setFormVar(TFormBase* window) { instanceRef() = static_cast<TFormKolvisAbgleich*>(window); }

void TFormKolvisAbgleich::AfterConstruction()
{
    TGeneralKWDlg::AfterConstruction();
    // on top of the other windows, in its dock panel when it has one
    QWidget* fenster = DockPanel() ? static_cast<QWidget*>(DockPanel()) : this;
    // Qt hides a visible widget when its window flags change, so this belongs before the first
    // show.
    fenster->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void TFormKolvisAbgleich::showEvent(QShowEvent* event)
{
    TGeneralKWDlg::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimised window,
    // and must not run the script and refresh again.
    if (!event->spontaneous())
        FormShow();
}

void TFormKolvisAbgleich::FormShow()
{
    TDMContext& ctx = m_dm.context();
    // without a KolViS database there is nobody to link to
    if (!ctx.KolvisDBName().isEmpty()) {
        GUIDUpdateScript->setDatabase(ctx.connectionJahrgangDB());
        GUIDUpdateScript->setMacro(QStringLiteral("kolvisdb"), ctx.KolvisDBName());
        GUIDUpdateScript->setMacro(QStringLiteral("sevranodb"), ctx.JahrgangDBName());
        // Runs before the refresh below, so the datasets are read again with whatever the script
        // has changed.
        GUIDUpdateScript->execSql();
    }
    if (m_sevrano && m_sevrano->isActive()) {
        // The partner side goes first, because refreshing m_sevrano can start the search, which
        // should find current KolViS rows.
        m_kolvis->refresh();
        m_sevrano->refresh();
        if (m_sevrano->isEmpty()) {
            userMessages().ShowInformation(QString(), QString::fromUtf8(AktuellText));
            schliessenSpaeter();
        }
    }
    // On until the setting says otherwise. setChecked does not emit clicked, so loading the value
    // does not write it back.
    chkAutoKolvisAbgleich->setChecked(ctx.GetAllgInfoBoolean(QStringLiteral("AutoKolvisAbgleich"), true));
    DiffDataSevranoSourceDataChange();
}

void TFormKolvisAbgleich::setLink(const QString& felder)
{
    // also for the same link: the partner follows this row at once
    m_kolvis->setMaster(m_sevrano, felder, felder);
}

void TFormKolvisAbgleich::DiffDataSevranoSourceDataChange()
{
    if (!m_sevrano || !m_kolvis || !m_sevrano->isActive() || m_sevrano->isEmpty() || !m_kolvis->isActive())
        return;
    {
        // The guard object resets the flag at the end of the block even if a dataset call throws;
        // otherwise later moves in KolViS would no longer be compared.
        m_waehlt = true;
        struct Ende {
            bool& b;
            ~Ende() { b = false; }
        } ende{m_waehlt};
        bool gefunden = false;
        // Keys are tried from the most to the least specific, and an empty one is skipped since it
        // would identify nobody. A pupil whose guid finds no row is searched by SibankIdent next.
        if (!text(m_sevrano, "guid").isEmpty()) {
            setLink(QStringLiteral("guid"));
            gefunden = !m_kolvis->isEmpty();
        }
        if (!gefunden && !text(m_sevrano, "SibankIdent").isEmpty()) {
            setLink(QStringLiteral("SibankIdent"));
            gefunden = !m_kolvis->isEmpty();
        }
        // The last resort is not checked for a hit: it may give no row, one, or several people
        // born on the same day in the same place.
        if (!gefunden)
            setLink(QStringLiteral("Geburtsdatum;Geburtsort"));
        m_kolvis->first();
    }
    // With several candidates the user picks one with the arrows, and each move compares again
    // through the dataChange handler.
    const bool mehrere = m_kolvis->recordCount() > 1;
    navKolvis->setVisible(mehrere);
    lblInfo->setVisible(mehrere);
    gridKolvis->Aktualisieren();
    vergleichen();
}

bool TFormKolvisAbgleich::verbindbar() const
{
    if (m_kolvis->isEmpty())
        return false;
    const QString kg = text(m_kolvis, "guid");
    const QString sg = text(m_sevrano, "guid");
    // KolViS "A" may join an empty Sevrano guid or an equal "A", but not "B". Two empty guids
    // count as equal, while an empty one in KolViS does not match a filled one.
    return (!kg.isEmpty() && sg.isEmpty()) || kg == sg;
}

void TFormKolvisAbgleich::vergleichen()
{
    if (!m_sevrano || !m_kolvis || !m_sevrano->isActive() || m_sevrano->isEmpty())
        return;
    const bool partner = m_kolvis->isActive() && !m_kolvis->isEmpty();
    btnConnectSchueler->setEnabled(partner && verbindbar());
    // A new link and the update of an existing one get different captions. In other cases the old
    // caption stays, on a disabled button.
    if (partner && !text(m_kolvis, "guid").isEmpty() && text(m_sevrano, "guid").isEmpty())
        btnConnectSchueler->setText(QString::fromUtf8(VerbindenText));
    else if (partner && verbindbar())
        btnConnectSchueler->setText(QString::fromUtf8(AbgleichenText));
    for (const char* f : Verglichen) {
        const QString feld = QString::fromLatin1(f);
        // The texts must match exactly, so case and spaces count. Without a partner this clears
        // each mark.
        gridSevrano->setMarkiert(feld, partner && text(m_kolvis, f) != text(m_sevrano, f));
    }
}

void TFormKolvisAbgleich::uebernehmen()
{
    SqlDataset* t = m_dm.SchuelerTable();
    // Moves the pupil table to the row shown in the grid, since the edit below works on its
    // current record. A pupil not found leaves everything unchanged.
    if (!t || !t->locate(QStringLiteral("SchuelerNr"), text(m_sevrano, "SchuelerNr")))
        return;
    // Checked again here, so the copy does not depend on the button's state.
    if (!m_kolvis->isActive() || !verbindbar())
        return;
    if (!t->isEditing())
        t->edit();
    try {
        const auto kopiere = [&](const char* von, std::initializer_list<const char*> nach, bool gross = false) {
            const QVariant v = m_kolvis->value(QString::fromLatin1(von));
            // An empty KolViS value does not erase one stored in Sevrano; such a field remains
            // different.
            if (v.isNull() || v.toString().isEmpty())
                return;
            for (const char* n : nach)
                t->setValue(QString::fromLatin1(n), gross ? QVariant(v.toString().toUpper()) : v);
        };
        // The first name also replaces the one in ZeugnisVorname.
        kopiere("Vorname", {"Vorname", "ZeugnisVorname"});
        kopiere("Nachname", {"Nachname"});
        kopiere("Geburtsdatum", {"Geburtsdatum"});
        kopiere("Geburtsort", {"Geburtsort"});
        // Stored in capitals, so "m" becomes "M".
        kopiere("Geschlecht", {"Geschlecht"}, true);
        // Copying the guid makes the link: the next search for this pupil tries it first.
        // SchuelerNr and SibankIdent are not taken over.
        for (const char* f : {"Strasse", "PLZ", "Wohnort", "Telefon", "TelefonMobil", "EMail", "guid"})
            kopiere(f, {f});
        // Inside the try block, so a rejected post is cancelled as well.
        t->post();
    } catch (...) {
        // the pupil keeps its stored values
        t->cancel();
        throw;
    }
}

void TFormKolvisAbgleich::btnConnectSchuelerClick()
{
    if (!m_sevrano || !m_sevrano->isActive() || m_sevrano->isEmpty())
        return;
    // The filter is off while uebernehmen locates the pupil, so that it cannot hide the record.
    m_dm.DeactivateSchuelerFilter();
    // refreshed and the filter on again in every case
    const auto nachher = [this] {
        // The filter must come back even if the refresh fails, and the error still goes on to the
        // caller.
        try {
            m_sevrano->refresh();
        } catch (...) {
            m_dm.ReactivateSchuelerFilter();
            throw;
        }
        m_dm.ReactivateSchuelerFilter();
    };
    try {
        uebernehmen();
    } catch (...) {
        // The same clean-up as on success, before the copy error is passed on.
        nachher();
        throw;
    }
    nachher();
    // Looked at only after the refresh, which shows whether any pupil is still listed.
    if (m_sevrano->isEmpty()) {
        userMessages().ShowInformation(QString(), QString::fromUtf8(AbgeglichenText));
        schliessenSpaeter();
    }
}

void TFormKolvisAbgleich::chkAutoKolvisAbgleichClick()
{
    // Saved with each click, independent of how the window is closed.
    m_dm.context().SetAllgInfoBoolean(QStringLiteral("AutoKolvisAbgleich"), chkAutoKolvisAbgleich->isChecked());
}

// The zero timer fires once control is back in the event loop, and with this as its context it is
// dropped if the window is destroyed first.
void TFormKolvisAbgleich::schliessenSpaeter()
{
    // not inside the show or click that asks for it
    QTimer::singleShot(0, this, [this] { close(); });
}

void TFormKolvisAbgleich::FormClose()
{
    TGeneralKWDlg::FormClose();
    // Starting a running timer resets it, so the next check comes a full interval after closing.
    // The window also works without a timer.
    if (fTimer)
        fTimer->start();
}

} // namespace orvik
