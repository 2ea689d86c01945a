/*
 * Shows and edits the Abitur data of the current pupil. Most controls are bound to fields of the
 * pupil dataset in the constructor; "Daten starr" is handled by hand because ticking it needs a
 * confirmation first. SchuelerGeaendert() and ZeitpunktGeaendert() lead to sichtbarkeit(), which
 * shows or hides rows by time point and regulation. Changes started by a click run inside aktion
 * and write only after schuelerBearbeiten() has agreed.
 */
#include "ui/kartei/abiturdatenseite.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/datasetfieldbinding.h"
#include "platform/ui/dbsetcheckbox.h"
#include "ui/kartei/abibedingungstexte.h"
#include "ui/kartei/feldverknuepfung.h"
#include "ui/kartei/karteinotenkontext.h"
#include "ui/kartei/zeugnisbemerkung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace orvik {

const char* const TAbiturdatenSeite::DatenStarrFrage =
    "Wenn Sie diese Option aktivieren, setzt Sevrano9 alle automatische Berechnungen aus!\n\r"
    "Dies umfasst z.B. auch die Berechnung der Halbjahresdurchschnittsnoten.\n\rWollen Sie das wirklich?";

// Wraps a caption and a control in one widget, so that sichtbarkeit() can hide both with a single
// call. The control is reparented to the row, which then owns it. The common minimum width lines
// up the controls of different rows as long as no caption needs more than 140 pixels.
QWidget* TAbiturdatenSeite::zeile(const QString& titel, QWidget* control)
{
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(titel, w);
    label->setMinimumWidth(140);
    l->addWidget(label);
    control->setParent(w);
    l->addWidget(control, 1);
    return w;
}

TAbiturdatenSeite::TAbiturdatenSeite(TKarteiNotenKontext& kontext, QWidget* parent)
    : TKarteiNotenSeite(kontext, parent)
{
    Dataset* s = &schueler();
    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    haupt->addLayout(links, 1);
    // Takes the member pointer by reference because the edit is created in here. It has no parent
    // yet; zeile() gives it one.
    auto zahl = [&](QLineEdit*& edit, const char* feld) {
        edit = new QLineEdit;
        TFeldVerknuepfung::binde(edit, s, QLatin1String(feld), TFeldVerknuepfung::Zahl);
        return edit;
    };
    Block1Zeile = zeile(QStringLiteral("Block I:"), zahl(Block1, "Block1"));
    Block2Zeile = zeile(QStringLiteral("Block II:"), zahl(Block2, "Block2"));
    Block3Zeile = zeile(QStringLiteral("Block III:"), zahl(Block3, "Block3"));
    GesamtZeile = zeile(QStringLiteral("Gesamt:"), zahl(GesamtPunkte, "GesamtPunkte"));
    DurchschnittZeile = zeile(QStringLiteral("Durchschnittsnote:"), zahl(Durchschnitt, "Durchschnitt"));
    KurseEingebrachtLabel = new QLabel;
    TFeldVerknuepfung::binde(KurseEingebrachtLabel, s, QStringLiteral("kurse_eingebracht"));
    KurseEingebrachtZeile = zeile(QStringLiteral("Eingebrachte Kurse:"), KurseEingebrachtLabel);
    for (QWidget* w : {Block1Zeile, Block2Zeile, Block3Zeile, GesamtZeile, DurchschnittZeile, KurseEingebrachtZeile})
        links->addWidget(w);

    WeitereAbschluesse = new QGroupBox(QStringLiteral("Weitere Abschlüsse:"), this);
    auto* wl = new QFormLayout(WeitereAbschluesse);
    Latinum = new QComboBox(WeitereAbschluesse);
    // Each entry carries its index as item data, so the order of LatinumArtenText decides which
    // number belongs to which text.
    for (int i = 0; i < LatinumArtenCount; ++i)
        Latinum->addItem(QString::fromUtf8(LatinumArtenText[size_t(i)]), i);
    TFeldVerknuepfung::binde(Latinum, s, QStringLiteral("Latinum"));
    wl->addRow(QStringLiteral("Latinum:"), Latinum);
    Graecum = new QCheckBox(QStringLiteral("Graecum"), WeitereAbschluesse);
    TFeldVerknuepfung::binde(Graecum, s, QStringLiteral("Graecum"));
    Hebraicum = new QCheckBox(QStringLiteral("Hebraicum"), WeitereAbschluesse);
    TFeldVerknuepfung::binde(Hebraicum, s, QStringLiteral("Hebraicum"));
    wl->addRow(Graecum);
    wl->addRow(Hebraicum);
    links->addWidget(WeitereAbschluesse);

    DatenStarr = new QCheckBox(QStringLiteral("Daten starr"), this);
    // clicked comes from the user only, not from setChecked(), so datenStarrLesen() can set the
    // box without raising the question again.
    connect(DatenStarr, &QCheckBox::clicked, this, &TAbiturdatenSeite::DatenStarrGeklickt);
    // The box has no field binding, so it follows the dataset through these two connections. A
    // null field stands for a change that is not tied to one field, such as another record.
    connect(s, &Dataset::dataChange, this, [this](Field* f) {
        if (!f || ist(f, "DatenStarr"))
            datenStarrLesen();
    });
    // A change of state, for example when an edit is cancelled, can alter the value as well.
    connect(s, &Dataset::stateChange, this, &TAbiturdatenSeite::datenStarrLesen);
    Zugelassen = new QCheckBox(QStringLiteral("Zugelassen"), this);
    TFeldVerknuepfung::binde(Zugelassen, s, QStringLiteral("Zugelassen"));
    DatenKomplett = new QCheckBox(QStringLiteral("Daten komplett"), this);
    TFeldVerknuepfung::binde(DatenKomplett, s, QStringLiteral("DatenKomplett"));
    ZeugnisDatum = new QLineEdit;
    ZeugnisDatum->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    TFeldVerknuepfung::binde(ZeugnisDatum, s, QStringLiteral("ZeugnisDatum"), TFeldVerknuepfung::Datum);
    ZeugnisDatumZeile = zeile(QStringLiteral("Zeugnisdatum:"), ZeugnisDatum);
    for (QWidget* w : {static_cast<QWidget*>(DatenStarr), static_cast<QWidget*>(Zugelassen),
                       static_cast<QWidget*>(DatenKomplett), ZeugnisDatumZeile})
        links->addWidget(w);

    ErfuellteBedingungen = new QGroupBox(QStringLiteral("Erfüllte Abitur-Bedingungen"), this);
    auto* el = new QVBoxLayout(ErfuellteBedingungen);
    // The three boxes share one binding, each standing for one bit of the same number: a stored 5
    // is 1 + 4, so the first and third are ticked and the second is not.
    auto* bindung = new DatasetFieldBinding(s, QStringLiteral("ErfuellteBedingungen"), ErfuellteBedingungen);
    for (int bit : {1, 2, 4}) {
        auto* b = new TDBSetCheckBox(ErfuellteBedingungen);
        b->setDataField(QStringLiteral("ErfuellteBedingungen"));
        b->setStellenWert(bit);
        b->setField(bindung);
        el->addWidget(b);
        // The order of this list is relied on in SchuelerGeaendert(), where index 0, 1 and 2 stand
        // for the bits 1, 2 and 4.
        Bedingungen << b;
    }
    links->addWidget(ErfuellteBedingungen);
    links->addStretch();

    BemerkungenBereich = new QWidget(this);
    auto* bl = new QVBoxLayout(BemerkungenBereich);
    bl->addWidget(new QLabel(QStringLiteral("Bemerkungen des Abitur-Zeugnisses (automatisch):"), BemerkungenBereich));
    AbiZeugnisBemerkungen = new QPlainTextEdit(BemerkungenBereich);
    TFeldVerknuepfung::binde(AbiZeugnisBemerkungen, s, QStringLiteral("AbiZeugnisBemerkungen"));
    bl->addWidget(AbiZeugnisBemerkungen);
    auto* zusatz = new QHBoxLayout;
    zusatz->addWidget(new QLabel(QStringLiteral("Zusätzliche Bemerkungen:"), BemerkungenBereich));
    zusatz->addStretch();
    BemerkungButton = new QPushButton(QStringLiteral("..."), BemerkungenBereich);
    connect(BemerkungButton, &QPushButton::clicked, this, &TAbiturdatenSeite::BemerkungEinfuegen);
    zusatz->addWidget(BemerkungButton);
    bl->addLayout(zusatz);
    AbiZusatzBemerkungen = new QPlainTextEdit(BemerkungenBereich);
    TFeldVerknuepfung::binde(AbiZusatzBemerkungen, s, QStringLiteral("AbiZusatzBemerkungen"));
    bl->addWidget(AbiZusatzBemerkungen);
    haupt->addWidget(BemerkungenBereich, 1);

    // These two calls touch nearly all the controls above and must stay at the end. They bring the
    // page to the current time point and pupil without waiting for a first notification.
    ZeitpunktGeaendert();
    SchuelerGeaendert(nullptr);
}

// Sets the box from the field; with a closed or empty dataset it is unticked instead of reading a
// value.
void TAbiturdatenSeite::datenStarrLesen()
{
    const Dataset& s = schueler();
    DatenStarr->setChecked(s.isActive() && !s.isEmpty() && s.value(QStringLiteral("DatenStarr")).toBool());
}

void TAbiturdatenSeite::DatenStarrGeklickt(bool checked)
{
    // Only ticking asks. The click has already changed the box by now, so any answer but Yes has
    // to put the stored value back.
    if (checked && kontext().Frage(this, QString::fromUtf8(DatenStarrFrage)) != QMessageBox::Yes) {
        datenStarrLesen();
        return;
    }
    aktion([&] {
        if (schuelerBearbeiten())
            schueler().setValue(QStringLiteral("DatenStarr"), checked);
    });
    // Reads the field once more, so that the box falls back to the stored value if
    // schuelerBearbeiten() refused the edit.
    datenStarrLesen();
}

void TAbiturdatenSeite::BemerkungEinfuegen()
{
    const std::optional<QString> eintrag = kontext().ZeugnisBemerkungWaehlen(this);
    // No value means that nothing was picked; the text and the dataset stay as they are.
    if (!eintrag)
        return;
    aktion([&] {
        // The edit has to be granted before the text changes, otherwise the control would show a
        // remark the record may not take.
        if (!schuelerBearbeiten())
            return;
        const Dataset& s = schueler();
        // insertText() would replace selected text; with the selection collapsed first, the remark
        // is added and nothing the user wrote is lost.
        QTextCursor c = AbiZusatzBemerkungen->textCursor();
        c.setPosition(c.position()); // the selection collapses at the caret
        c.insertText(TZeugnisBemerkung::Aufbereiten(*eintrag, s.value(QStringLiteral("Vorname")).toString(),
                                                    s.value(QStringLiteral("Nachname")).toString(),
                                                    s.value(QStringLiteral("Geschlecht")).toString()));
        // textCursor() returned a copy, so the visible caret moves behind the inserted remark only
        // through this call.
        AbiZusatzBemerkungen->setTextCursor(c);
    });
}

void TAbiturdatenSeite::sichtbarkeit()
{
    const int z = kontext().AktZP();
    const std::optional<GeltendeVOGO> vogo = schuelerVOGO();
    for (QWidget* w : {static_cast<QWidget*>(Zugelassen), Block1Zeile, Block2Zeile,
                       static_cast<QWidget*>(WeitereAbschluesse)})
        w->setVisible(z > zpSem4);
    // Visible at exactly this one time point, whereas the certificate date stays visible from it
    // onwards.
    DatenKomplett->setVisible(z == zpFreiwilligeP);
    for (QWidget* w : {static_cast<QWidget*>(ErfuellteBedingungen), GesamtZeile, KurseEingebrachtZeile,
                       BemerkungenBereich})
        w->setVisible(z > zpZulassung);
    // Block III disappears from VOGO2007 on, matching the captions that then speak of Block II. If
    // the regulation is unknown the row is shown: the optional is empty and the second condition
    // holds.
    Block3Zeile->setVisible(z > zpZulassung && !(vogo && *vogo >= VOGO2007));
    DurchschnittZeile->setVisible(z > zpP4Noten);
    ZeugnisDatumZeile->setVisible(z >= zpFreiwilligeP);
}

void TAbiturdatenSeite::SchuelerGeaendert(const Field* field)
{
    if (zeileOder(field, "VOGO")) {
        // Without a known regulation the captions keep their last text, but the visibility is
        // still worked out anew.
        if (const std::optional<GeltendeVOGO> vogo = schuelerVOGO()) {
            const TAbiBedingungsTexte t = TAbiBedingungsTexte::fuer(*vogo);
            Bedingungen[0]->setText(t.bedingung1);
            Bedingungen[1]->setText(t.bedingung2);
            Bedingungen[2]->setText(t.bedingung4);
        }
        sichtbarkeit();
    }
    // A change of the DatenStarr field itself arrives through the dataChange connection, so only
    // the call without a field needs the reread here.
    if (!field)
        datenStarrLesen();
}

void TAbiturdatenSeite::ZeitpunktGeaendert() { sichtbarkeit(); }

} // namespace orvik
