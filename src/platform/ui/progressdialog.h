#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace orvik {

enum TProgressMode {
    pmNix,
    pmExport,
    pmImport,
    pmZip,
    pmUnzip,
    pmExportFoto,
    pmMySQLDump,
    pmMySQLRestore,
    pmFotoResize,
    pmKurswahlenImport,
    pmCSVImport
};

// The progress of exports, imports, packing, dumps and photo processing,
// with a caption and a counter text chosen by the mode.
class TProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit TProgressDialog(QWidget* owner = nullptr);

    TProgressMode Modus() const { return m_modus; }
    // sets the caption of the mode (pmNix keeps it)
    void setModus(TProgressMode modus);
    int Min() const;
    void setMin(int min);
    int Max() const;
    void setMax(int max);
    int Position() const;
    // the bar takes position within Min..Max, the text the unlimited value
    void setPosition(int position);
    bool CanAbort() const { return m_canAbort; }
    // shows "Abbrechen"; the window is 93 pixels high, 26 more with it
    void setCanAbort(bool canAbort);

    static QString ModeCaption(TProgressMode modus);
    // the counter text of a mode; empty for pmNix
    static QString ModeText(TProgressMode modus, int n, int m);

    QLabel* lblProzent;
    QProgressBar* ProgressBar;
    QPushButton* btnAbbrechen;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TProgressMode m_modus = pmNix;
    bool m_canAbort = false;
};

} // namespace orvik
