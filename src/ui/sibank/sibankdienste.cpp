/*
 * Gives the SIBANK dialogs their contact with the user and their list of foreign languages.
 * Questions, messages and the file choice first look for a replacement function and otherwise open
 * the real dialog; the error list works the same way, with a collector made on demand. The subject
 * list is a free function that reads the data module's subject table.
 */
#include "ui/sibank/sibankdienste.h"

#include "data/dm.h"
#include "platform/dataset/field.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/fortschrittanzeige.h"
#include "platform/ui/messagedlgdefaultbutton.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>
#include <tuple>

namespace orvik {

// Both are defined here because the header only forward-declares TFehlerSammler, and destroying
// the unique_ptr needs the complete type.
TSibankRueckfragen::TSibankRueckfragen() = default;
TSibankRueckfragen::~TSibankRueckfragen() = default;

TModalResult TSibankRueckfragen::frage(QWidget* owner, const QString& text, bool warnung)
{
    // A replacement function never learns of warnung, which only selects the dialog type below.
    if (m_frage)
        return m_frage(owner, text);
    return MessageDlgDefaultButton(text, warnung ? mtWarning : mtConfirmation,
                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, 2, 0, owner);
}

void TSibankRueckfragen::meldung(QWidget* owner, const QString& text)
{
    if (m_meldung)
        m_meldung(owner, text);
    else
        QMessageBox::information(owner, QString(), text);
}

QString TSibankRueckfragen::dateiWahl(QWidget* owner, const QString& vorgabe)
{
    if (m_dateiWahl)
        return m_dateiWahl(owner, vorgabe);
    // With /daten/S_1970.dbf as vorgabe the dialog opens in /daten, and the file is preselected
    // further down.
    const QString ordner = vorgabe.isEmpty() ? QDir::homePath() : QFileInfo(vorgabe).absolutePath();
    QFileDialog d(owner, QStringLiteral("SIBANK-Datei aussuchen (z.B. S_1970)"), ordner,
                  QStringLiteral("SIBANK-Daten (dBase-Format) (*.dbf)"));
    d.setDefaultSuffix(QStringLiteral("dbf"));
    d.setFileMode(QFileDialog::ExistingFile);
    d.setOption(QFileDialog::ReadOnly, true);
    if (!vorgabe.isEmpty())
        d.selectFile(vorgabe);
    if (d.exec() != QDialog::Accepted)
        return {};
    return d.selectedFiles().value(0);
}

TFehlerSammler& TSibankRueckfragen::fehler()
{
    // A collector that was set is not owned and must outlive its use here. Otherwise one is
    // created once and kept, so repeated calls reach the same entries.
    if (m_fehler)
        return *m_fehler;
    if (!m_eigenerBericht)
        m_eigenerBericht = std::make_unique<TFehlerBerichtSammler>();
    return *m_eigenerBericht;
}

QList<QPair<QString, QString>> SibankFremdsprachen(TDM& dm, bool zeugnisOrdnung)
{
    struct Fach {
        QString kuerzel, name, feld;
        int pos;
    };
    QList<Fach> faecher;
    Dataset* d = dm.FaecherTable();
    // Without an open subject table the callers get an empty list, not an error.
    if (!d || !d->isActive())
        return {};
    const auto spalte = [d](const char* n) { return d->fieldByName(QString::fromLatin1(n)).index(); };
    const int k = spalte("Kuerzel"), n = spalte("Name"), kat = spalte("Kategorie"), feld = spalte("Aufgabenfeld"),
              pos = spalte("ZeugnisPos");
    for (int i = 0; i < d->recordCount(); ++i) {
        const QVariant v = d->valueAt(i, kat);
        if (!v.isNull() && v.toInt() >= 1 && v.toInt() <= 7)
            faecher.append({d->valueAt(i, k).toString(), d->valueAt(i, n).toString(), d->valueAt(i, feld).toString(),
                            d->valueAt(i, pos).toInt()});
    }
    std::sort(faecher.begin(), faecher.end(), [zeugnisOrdnung](const Fach& a, const Fach& b) {
        // Aufgabenfeld compares as text, ZeugnisPos as a number: within one field position 2 comes
        // before 10, but field "10" comes before "2".
        if (zeugnisOrdnung)
            return std::tie(a.feld, a.pos, a.kuerzel) < std::tie(b.feld, b.pos, b.kuerzel);
        return a.kuerzel < b.kuerzel;
    });
    QList<QPair<QString, QString>> r;
    for (const Fach& f : faecher)
        r.append({f.kuerzel, f.name});
    return r;
}

} // namespace orvik
