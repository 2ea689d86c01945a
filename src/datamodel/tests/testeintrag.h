/*
 * Models an entry that owns a list of positions, together with a list of entries, as small
 * subjects for tests of the persistence layer. Each setter marks its object dirty, and the task
 * names returned here lead to the visitors that read and write the tables. A position finds its
 * entry by walking up the owners, so it must sit in an entry's list before it is saved.
 */
#pragma once

#include "datamodel/baseobject.h"
#include "datamodel/baseobjectlist.h"
#include "datamodel/tiobjectlist.h"

#include <QStringList>

namespace orvik::test {

// Test-only entities on the test tables testeintrag (guarded update, soft
// delete) and testposition (owned by an entry; hard delete), read and
// saved by the tasks "TestTask_Read" and "TestTask_Save".
enum TTestArt { taKeine, taA, taB };
const QStringList& TestArtNamen(); // "", "A", "B"

class TTestPosition : public TBaseObject {
    ORVIK_MODEL_CLASS(TTestPosition, TBaseObject)
public:
    QString Text() const { return m_text; }
    void SetText(const QString& v) { m_text = v; SetDirty(true); }
    // The direct owner is the list, and the list's owner is the entry. If either is missing the
    // result is 0 and not an error.
    qint64 EintragId() const { return Owner() && Owner()->Owner() ? Owner()->Owner()->OID().AsInteger() : 0; }

protected:
    // Must match the task name used in RegisterTestVisitors, or no visitor is found for the
    // object.
    QString ReadTaskName() const override { return QStringLiteral("TestTask_Read"); }
    QString SaveTaskName() const override { return QStringLiteral("TestTask_Save"); }

private:
    QString m_text;
};

class TTestPositionen : public TTypedList<TTestPosition, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TTestPositionen, TBaseObjectList)
public:
    using TTypedList::TTypedList;

protected:
    QString ReadTaskName() const override { return QStringLiteral("TestTask_Read"); }
    QString SaveTaskName() const override { return QStringLiteral("TestTask_Save"); }
};

class TTestEintrag : public TBaseObject {
    ORVIK_MODEL_CLASS(TTestEintrag, TBaseObject)
public:
    // The list gets this entry as its owner, which its read and the positions' EintragId rely on.
    // The entry deletes it in the destructor.
    TTestEintrag() : m_positionen(new TTestPositionen(this)) {}
    ~TTestEintrag() override { delete m_positionen; }

    QString Name() const { return m_name; }
    void SetName(const QString& v) { m_name = v; SetDirty(true); }
    double Betrag() const { return m_betrag; }
    void SetBetrag(double v) { m_betrag = v; SetDirty(true); }
    TTestArt Art() const { return m_art; }
    void SetArt(TTestArt v) { m_art = v; SetDirty(true); }
    TTestPositionen* Positionen() const { return m_positionen; }

    void Children(std::vector<TtiObject*>& out) const override { out.push_back(m_positionen); }
    // Copies through the setters, so the target becomes dirty. Key, count and positions are not
    // taken over, and the source must really be a TTestEintrag because the cast is unchecked.
    void AssignPublishedProps(const TtiObject& source) override
    {
        const auto& s = static_cast<const TTestEintrag&>(source);
        SetName(s.m_name);
        SetBetrag(s.m_betrag);
        SetArt(s.m_art);
    }
    // An empty name is the only error. It is added to the list passed in, which is not cleared
    // first.
    bool IsValid(TtiObjectErrors& errors) const override
    {
        if (!m_name.isEmpty())
            return true;
        errors << TtiObjectError{QStringLiteral("Name"), QStringLiteral("Eintrag: kein Name.")};
        return false;
    }
    using TtiObject::IsValid;

protected:
    QString ReadTaskName() const override { return QStringLiteral("TestTask_Read"); }
    QString SaveTaskName() const override { return QStringLiteral("TestTask_Save"); }

private:
    QString m_name;
    double m_betrag = 0;
    TTestArt m_art = taKeine;
    TTestPositionen* m_positionen;
};

class TTestEintraege : public TTypedList<TTestEintrag, TBaseObjectList> {
    ORVIK_MODEL_CLASS(TTestEintraege, TBaseObjectList)
public:
    using TTypedList::TTypedList;

protected:
    QString ReadTaskName() const override { return QStringLiteral("TestTask_Read"); }
    QString SaveTaskName() const override { return QStringLiteral("TestTask_Save"); }
};

// Registers the test visitors once; the SQL that creates the test tables.
void RegisterTestVisitors();
QStringList TestTablesSql();

} // namespace orvik::test
