#pragma once

#include "ui/kataloge/katalogdlg.h"

#include <QPointer>

#include <functional>

class QLabel;
class QPushButton;

namespace orvik {

// Where a standard-entry window keeps its default: the year group's info key.
struct TStandardEintrag {
    std::function<QString()> lesen;
    std::function<void(const QString&)> schreiben;
};

// Base of the standard behaviour texts: the entries with their short forms
// and the one a new pupil gets.
class TVerhaltenStandardDlg : public TKatalogDlg {
    Q_OBJECT
public:
    static const char* const KeinEintragText;

    TVerhaltenStandardDlg(TDM& dm, const QString& tabelle, const QString& name, const QString& caption,
                          TStandardEintrag standard, QWidget* parent);

    QLabel* StandardLabel;
    QPushButton* StandardBtn;

    // Stores the current row's short form as the default.
    void StandardBtnClick();
    void StandardAnzeigen();

private:
    TStandardEintrag m_standard;
};

// "Standard-Einträge für Arbeitsverhalten" (info key "AVStandard").
class TArbeitsVDlg : public TVerhaltenStandardDlg {
    Q_OBJECT
public:
    TArbeitsVDlg(TDM& dm, TStandardEintrag standard, QWidget* parent = nullptr);
    ~TArbeitsVDlg() override;
    static QPointer<TArbeitsVDlg>& FormVar();
};

// "Standard-Einträge für Sozialverhalten" (info key "SVStandard").
class TSozialVDlg : public TVerhaltenStandardDlg {
    Q_OBJECT
public:
    TSozialVDlg(TDM& dm, TStandardEintrag standard, QWidget* parent = nullptr);
    ~TSozialVDlg() override;
    static QPointer<TSozialVDlg>& FormVar();
};

} // namespace orvik
