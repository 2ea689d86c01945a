#pragma once

#include "ui/kartei/karteinotenseite.h"

#include <QList>

class QGroupBox;
class QPlainTextEdit;

namespace orvik {

// The tab "Semesterzeugnisse": the remarks of the half-year certificates of
// the pre-course, the introductory and the qualification phase.
class TSemesterzeugnisseSeite : public TKarteiNotenSeite {
    Q_OBJECT
public:
    TSemesterzeugnisseSeite(TKarteiNotenKontext& kontext, QWidget* parent = nullptr);

    QString Titel() const override { return QStringLiteral("Semesterzeugnisse"); }
    void SchuelerGeaendert(const Field* field) override;
    void ZeitpunktGeaendert() override;

    QGroupBox* VorkursPanel = nullptr;
    QGroupBox* EPhasePanel = nullptr;
    QGroupBox* QPhasePanel = nullptr;
    // per half-year: the row of its memos ("Semester 1:" ...)
    QList<QWidget*> VorkursSemester;
    QList<QWidget*> EPhaseSemester;
    QList<QWidget*> QPhaseSemester;
    // memos by field name
    QPlainTextEdit* memo(const QString& feld) const;

private:
    QWidget* semester(QGroupBox* panel, int nr, const QString& frei, const QString& generiert);
    QList<QPlainTextEdit*> m_memos;
};

} // namespace orvik
