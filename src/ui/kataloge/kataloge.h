#pragma once

#include "ui/kataloge/katalogdlg.h"

#include <QPointer>

namespace orvik {

// "Religionen bearbeiten".
class TReligionenDlg : public TKatalogDlg {
    Q_OBJECT
public:
    explicit TReligionenDlg(TDM& dm, QWidget* parent = nullptr);
    ~TReligionenDlg() override;
    static QPointer<TReligionenDlg>& FormVar();
    // The import windows' way: an open window goes, a new one is shown modally.
    static int ModalZeigen(TDM& dm, QWidget* parent);
};

// "Nationen bearbeiten".
class TNationenDlg : public TKatalogDlg {
    Q_OBJECT
public:
    explicit TNationenDlg(TDM& dm, QWidget* parent = nullptr);
    ~TNationenDlg() override;
    static QPointer<TNationenDlg>& FormVar();
    static int ModalZeigen(TDM& dm, QWidget* parent);
};

// "Herkunftsarten bearbeiten".
class THerkunftDlg : public TKatalogDlg {
    Q_OBJECT
public:
    explicit THerkunftDlg(TDM& dm, QWidget* parent = nullptr);
    ~THerkunftDlg() override;
    static QPointer<THerkunftDlg>& FormVar();
};

// "Sportarten".
class TSportartenDlg : public TKatalogDlg {
    Q_OBJECT
public:
    explicit TSportartenDlg(TDM& dm, QWidget* parent = nullptr);
    ~TSportartenDlg() override;
    static QPointer<TSportartenDlg>& FormVar();
};

// "Klassen-Lehrkraft bearbeiten": the teacher cell picks from the teachers.
class TKlassenLehrerDlg : public TKatalogDlg {
    Q_OBJECT
public:
    explicit TKlassenLehrerDlg(TDM& dm, QWidget* parent = nullptr);
    ~TKlassenLehrerDlg() override;
    static QPointer<TKlassenLehrerDlg>& FormVar();
};

} // namespace orvik
