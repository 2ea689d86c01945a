#pragma once

#include "data/generaldm.h"
#include "domain/abitypes.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

namespace orvik {

class Dataset;
class InfoDMContext;
class SqlDataset;
class TdmRecht;

// The three value texts of one `info` entry.
struct TInfoEntry {
    QString Memo1;
    QString Memo2;
    QString Memo3;
};

// Colours as stored: 0x00BBGGRR; clDefault is the control's own colour.
constexpr int clDefault = 0x20000000;

enum TLogTyp : int { logDatenbase, logDataset, logFastReportForm, logWindows, logMenue };
enum TLogAktion : int { logAktCreate, logAktShow, logAktEdit, logAktDelete, logAktImport, logAktExport };

// One docked window named by a saved layout.
struct TLayoutFormItem {
    QString formname;
    QString formclassname;
    QString formunitname;
    QString qualifiedName() const { return formunitname + QLatin1Char('.') + formclassname; }
};

// The typed settings of the base-data, year-group and archive databases
// (table `info` of each), the base-data schema steps, the start of the
// login, the activity log, the exclusive year-group bracket, dialog
// positions and window layouts.
class TInfoDM : public TGeneralDM {
    Q_OBJECT
public:
    // `recht` may be null (then no login runs at creation).
    TInfoDM(InfoDMContext& context, TdmRecht* recht, NotificationComponent* owner = nullptr,
            QObject* parent = nullptr);
    ~TInfoDM() override;

    // Creation: legacy columns, opens the stores, base-data schema steps,
    // first-start notices, then the login through the rights module.
    // False when the login failed or was cancelled: the program must end.
    bool InfoDMCreate();

    // Generic accessors; a closed table reads the default and drops writes.
    QString GetAllgInfoString(const QString& key, const QString& def = {});
    void SetAllgInfoString(const QString& key, const QString& value);
    int GetAllgInfoInteger(const QString& key, int def);
    void SetAllgInfoInteger(const QString& key, int value);
    bool GetAllgInfoBoolean(const QString& key, bool def);
    void SetAllgInfoBoolean(const QString& key, bool value);
    void DeleteAllgInfo(const QString& key);

    QString GetJahrgInfoString(const QString& key, const QString& def = {});
    void SetJahrgInfoString(const QString& key, const QString& value);
    int GetJahrgInfoInteger(const QString& key, int def);
    void SetJahrgInfoInteger(const QString& key, int value);
    bool GetJahrgInfoBoolean(const QString& key, bool def);
    void SetJahrgInfoBoolean(const QString& key, bool value);
    QDateTime GetJahrgInfoDateTime(const QString& key, const QDateTime& def);
    void SetJahrgInfoDateTime(const QString& key, const QDateTime& value);
    void DeleteJahrgInfo(const QString& key);

    int GetAblageInfoInteger(const QString& key, int def);
    void SetAblageInfoInteger(const QString& key, int value);

    void refreshAllTables();

    // Named settings of the base store.
    bool JahrgangBeimStartOeffnen() { return GetAllgInfoBoolean(QStringLiteral("StartJGOeffnen"), true); }
    void SetJahrgangBeimStartOeffnen(bool v) { SetAllgInfoBoolean(QStringLiteral("StartJGOeffnen"), v); }
    bool AbiDatenLoeschen() { return GetAllgInfoBoolean(QStringLiteral("AbiDatenLoeschen"), true); }
    void SetAbiDatenLoeschen(bool v) { SetAllgInfoBoolean(QStringLiteral("AbiDatenLoeschen"), v); }
    bool AbiturMenueEinblenden() { return GetAllgInfoBoolean(QStringLiteral("AbiturMenueEinblenden"), true); }
    void SetAbiturMenueEinblenden(bool v) { SetAllgInfoBoolean(QStringLiteral("AbiturMenueEinblenden"), v); }
    bool UeberpNachUpdate() { return GetAllgInfoBoolean(QStringLiteral("UeberpNachUpdate"), true); }
    void SetUeberpNachUpdate(bool v) { SetAllgInfoBoolean(QStringLiteral("UeberpNachUpdate"), v); }
    bool KWFuerPKurseErzeugen() { return GetAllgInfoBoolean(QStringLiteral("KWFuerPKurseErzeugen"), false); }
    void SetKWFuerPKurseErzeugen(bool v) { SetAllgInfoBoolean(QStringLiteral("KWFuerPKurseErzeugen"), v); }
    bool ShowWallpaper() { return GetAllgInfoBoolean(QStringLiteral("ShowWallpaper"), false); }
    void SetShowWallpaper(bool v) { SetAllgInfoBoolean(QStringLiteral("ShowWallpaper"), v); }
    int GetSchulart() { return GetAllgInfoInteger(QStringLiteral("SchulArt"), 0); }
    void SetSchulart(int v) { SetAllgInfoInteger(QStringLiteral("SchulArt"), v); }
    int GetFarben(TAbiColors role, TAbiColorKind kind);
    void SetFarben(TAbiColors role, TAbiColorKind kind, int value);
    static int DefaultFarbe(TAbiColors role, TAbiColorKind kind);

    // Named settings of the year-group store.
    bool DirekteUeberp() { return GetJahrgInfoBoolean(QStringLiteral("DirekteUeberp"), true); }
    void SetDirekteUeberp(bool v) { SetJahrgInfoBoolean(QStringLiteral("DirekteUeberp"), v); }
    bool GetSpaete13Kurse() { return GetJahrgInfoBoolean(QStringLiteral("Spaete13Kurse"), false); }
    void SetSpaete13Kurse(bool v) { SetJahrgInfoBoolean(QStringLiteral("Spaete13Kurse"), v); }
    bool GetKSCheckStunden() { return GetJahrgInfoBoolean(QStringLiteral("KSCheckStunden"), true); }
    void SetKSCheckStunden(bool v) { SetJahrgInfoBoolean(QStringLiteral("KSCheckStunden"), v); }
    bool GetVSCheckStunden() { return GetJahrgInfoBoolean(QStringLiteral("VSCheckStunden"), true); }
    void SetVSCheckStunden(bool v) { SetJahrgInfoBoolean(QStringLiteral("VSCheckStunden"), v); }
    bool GetZaehlBegonneneFSBelegung() { return GetJahrgInfoBoolean(QStringLiteral("ZaehlBegonneneFSBelegung"), false); }
    int GetVorschlagVersKonferenz() { return GetJahrgInfoInteger(QStringLiteral("VorschlagVersKonferenz"), 2); }
    void SetVorschlagVersKonferenz(int v) { SetJahrgInfoInteger(QStringLiteral("VorschlagVersKonferenz"), v); }
    int GetBelBeruecksichtigung();
    void SetBelBeruecksichtigung(int v);
    QString getAVStandard() { return GetJahrgInfoString(QStringLiteral("AVStandard")); }
    void SetAVStandard(const QString& v) { SetJahrgInfoString(QStringLiteral("AVStandard"), v); }
    QString getSVStandard() { return GetJahrgInfoString(QStringLiteral("SVStandard")); }
    void SetSVStandard(const QString& v) { SetJahrgInfoString(QStringLiteral("SVStandard"), v); }
    QStringList GetAnpassung();
    void SetAnpassung(const QStringList& codes);
    bool AnpassungAktiv(const QString& code);
    int Zeitpunkt();
    QString ZeitPunktText();
    void SetZeitpunkt(int id);
    QString GetNextSchuelerNr();
    void ResetSchuelerNr();
    void resetLayoutFilename(const QString& reportId);

    // Base-data schema steps from "DatenVersionBase" up to 7; returns the
    // number of steps run. A failing step is reported ("Fehler:" + text)
    // and ends the run: later steps build on it.
    int CheckUpdate();

    // Activity log (nothing while `log` is not open).
    void LogActivity(TLogTyp typ, TLogAktion aktion, const QString& wert, const QString& bezeichnung);

    // The nested exclusive bracket on `sperre`.
    void ExklusivZugriff();
    void KeinExklusivZugriff();
    int ExklusivZaehler() const { return m_lockCount; }

    // Saved dialog positions in the per-user registry; left = -1 when none.
    static void ReadDlgInfo(const QString& name, int& left, int& top, int& width, int& height);
    static void WriteDlgInfo(const QString& name, int left, int top, int width, int height);

    // Window layouts per user, in the year-group or the base store.
    static QString WindowsLayoutKey(int id, int userId);
    void SaveWindowsLayout(int id, const QString& layoutXml, bool onlyJahrgang);
    // The stored layout text (empty: none). For each window it names that is
    // not docked yet (isDocked false) createForm is called with its entry.
    QString LoadWindowsLayout(int id, bool onlyJahrgang,
                              const std::function<bool(const TLayoutFormItem&)>& isDocked = {},
                              const std::function<void(const TLayoutFormItem&)>& createForm = {});
    static QList<TLayoutFormItem> LayoutFormItems(const QString& layoutXml);

    // The datasets (design names).
    SqlDataset* AllgTable() const { return m_allg.get(); }
    SqlDataset* JahrgTable() const { return m_jahrg.get(); }
    SqlDataset* AblageInfoTable() const { return m_ablage.get(); }
    SqlDataset* SperreTable() const { return m_sperre.get(); }
    SqlDataset* LogTable() const { return m_log.get(); }

    // Hooks of the year-group notifications.
    void OpenJahrgang() override;
    void CloseJahrgang() override;

    // Adds `Memo1`..`Memo3` to a store that still has `Inhalt1`..`Inhalt3`.
    static void checkLegacyColumns(QSqlDatabase db);

private:
    bool readEntry(SqlDataset* t, const QString& key, TInfoEntry& e);
    void writeEntry(SqlDataset* t, const QString& key, const QString& value);
    void deleteEntry(SqlDataset* t, const QString& key);
    static void openTable(SqlDataset* t);
    bool positionZeitpunkt(Dataset* zp);

    InfoDMContext& m_ctx;
    TdmRecht* m_recht;
    std::unique_ptr<SqlDataset> m_allg, m_jahrg, m_ablage, m_sperre, m_log;
    std::array<int, TAbiColorsCount * 2> m_farben{};
    std::array<bool, TAbiColorsCount * 2> m_farbenGelesen{};
    int m_lockCount = 0;
};

// The module of the program (null before the main window makes it).
TInfoDM* InfoDM();
void SetInfoDM(TInfoDM* dm);

} // namespace orvik
