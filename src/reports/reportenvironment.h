#pragma once

#include <QString>

namespace orvik {

// What the report objects use of the program: the year group's settings,
// the folders, rights, the activity log and message boxes. The program's
// own (Program()) goes to the info, global and rights modules; tests install
// their own.
class TReportEnvironment {
public:
    virtual ~TReportEnvironment() = default;
    virtual QString GetJahrgInfoString(const QString& key) = 0;
    virtual void SetJahrgInfoString(const QString& key, const QString& value) = 0;
    virtual void DeleteJahrgInfo(const QString& key) = 0;
    virtual QString LayoutVerzeichnis() = 0;
    virtual QString StandLayoutVerzeichnis() = 0;
    virtual QString AbfrageVerzeichnis() = 0;
    virtual QString StandAbfragenVerzeichnis() = 0;
    virtual bool HatRecht(const QString& element) = 0;
    virtual void UpdateRechte(const QString& element, int type) = 0;
    // `typ` and `aktion` are the activity log's TLogTyp and TLogAktion.
    virtual void LogActivity(int typ, int aktion, const QString& wert, const QString& text) = 0;
    virtual void ShowInformation(const QString& caption, const QString& text) = 0;
    virtual void ShowWarning(const QString& caption, const QString& text) = 0;
    // What the templates' functions read (default: the program's modules).
    virtual QString GetAllgInfoString(const QString& key);
    virtual int AktJahrgang();
    virtual int GetSchulart();
    virtual QString getKTText(int code);

    // The installed environment (the program's when none is installed).
    static TReportEnvironment& Current();
    // Not owned; nullptr returns to the program's.
    static void Install(TReportEnvironment* env);
};

// The program's environment over TInfoDM, TGlobalDM, the rights and the
// installed message presenter.
class TProgramReportEnvironment : public TReportEnvironment {
public:
    QString GetJahrgInfoString(const QString& key) override;
    void SetJahrgInfoString(const QString& key, const QString& value) override;
    void DeleteJahrgInfo(const QString& key) override;
    QString LayoutVerzeichnis() override;
    QString StandLayoutVerzeichnis() override;
    QString AbfrageVerzeichnis() override;
    QString StandAbfragenVerzeichnis() override;
    bool HatRecht(const QString& element) override;
    void UpdateRechte(const QString& element, int type) override;
    void LogActivity(int typ, int aktion, const QString& wert, const QString& text) override;
    void ShowInformation(const QString& caption, const QString& text) override;
    void ShowWarning(const QString& caption, const QString& text) override;
};

} // namespace orvik
