/*
 * Gives the grade pages their access to the pupil row and a common frame for user actions. The
 * pupil's regulation is worked out from the row through a small adapter; one method lets its error
 * through, the other turns it into an empty result. Code run inside aktion() may throw, since the
 * failure ends there as a message box or silently.
 */
#include "ui/kartei/karteinotenseite.h"

#include "data/dm.h"
#include "domain/fieldsource.h"
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/errorbox.h"
#include "ui/kartei/karteinotenkontext.h"

#include <exception>

namespace orvik {

namespace {

// Presents the current row as a field source; an unknown field or an empty dataset reads as an
// invalid QVariant. It holds only a reference and must not outlive the dataset.
class SchuelerZeile : public TFieldSource {
public:
    explicit SchuelerZeile(const Dataset& d) : m_d(d) {}
    bool isOpen() const override { return m_d.isActive(); }
    QVariant value(const QString& field) const override
    {
        const Field* f = m_d.findField(field);
        return f && !m_d.isEmpty() ? f->value() : QVariant();
    }

private:
    const Dataset& m_d;
};

} // namespace

TKarteiNotenSeite::TKarteiNotenSeite(TKarteiNotenKontext& kontext, QWidget* parent)
    : TKarteiSeite(parent), m_kontext(kontext)
{
}

TDM& TKarteiNotenSeite::dm() const { return m_kontext.dm(); }

Dataset& TKarteiNotenSeite::schueler() const { return *dm().SchuelerTable(); }

GeltendeVOGO TKarteiNotenSeite::schuelerVOGOOderFehler() const { return GeltendeVOGOVonSchueler(SchuelerZeile(schueler())); }

std::optional<GeltendeVOGO> TKarteiNotenSeite::schuelerVOGO() const
{
    // The access to the table stands inside the try as well, because dm() throws without an open
    // year group.
    try {
        if (!schueler().isActive() || schueler().isEmpty())
            return std::nullopt;
        return schuelerVOGOOderFehler();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void TKarteiNotenSeite::aktion(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const AbortOperation&) {
        // stopped on purpose: nothing to show
    } catch (const Exception& e) {
        if (!e.message().isEmpty())
            ShowErrorBox(this, e.message());
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
}

void TKarteiNotenSeite::postOhneDirektpruefung(Dataset& d)
{
    if (!d.isEditing())
        return;
    TDM& m = dm();
    // The former setting is put back, not simply true, so a check that was already off stays off.
    // The catch block does the same when post() throws.
    const bool vorher = m.AllowDirectCheck();
    m.setAllowDirectCheck(false);
    try {
        d.post();
    } catch (...) {
        m.setAllowDirectCheck(vorher);
        throw;
    }
    m.setAllowDirectCheck(vorher);
}

bool TKarteiNotenSeite::schuelerBearbeiten()
{
    Dataset& s = schueler();
    if (s.isEmpty())
        return false;
    // An edit already under way is continued with its unsaved values.
    if (!s.isEditing())
        s.edit();
    return true;
}

int TKarteiNotenSeite::spalteVon(const TAbiDBGrid* grid, const QString& feld)
{
    DatasetModel* m = grid->datasetModel();
    for (int c = 0; m && c < m->columnCount(); ++c)
        if (m->fieldAt(c) && m->fieldAt(c)->name().compare(feld, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void TKarteiNotenSeite::zelleBeenden(TAbiDBGrid* grid)
{
    // Taking the focus from the cell editor makes the view commit and close it. isAncestorOf is
    // false for the grid itself, so a grid without an open editor is left alone.
    if (QWidget* w = focusWidget(); w && grid->isAncestorOf(w))
        grid->setFocus();
}

bool TKarteiNotenSeite::ist(const Field* field, const char* name)
{
    return field && field->name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace orvik
