#pragma once

#include "domain/abitypes.h"
#include "rules/kursliste.h"

#include <QString>

#include <memory>
#include <vector>

namespace orvik {

class TCheckKurs;

// Course lists under keys (in order of first appearance, compared without
// regard to case); the lists are owned, the courses are not.
class TListOfKursLists
{
public:
    TListOfKursLists() = default;
    TListOfKursLists(const TListOfKursLists&) = delete;
    TListOfKursLists& operator=(const TListOfKursLists&) = delete;
    virtual ~TListOfKursLists() = default;

    void AddKurs(TCheckKurs* k);
    void Clear();
    void Erase(int index);
    TKursListe* GetKursListe(int AIndex) const { return m_eintraege[static_cast<std::size_t>(AIndex)].liste.get(); }
    const QString& Key(int index) const { return m_eintraege[static_cast<std::size_t>(index)].key; }
    int Count() const { return static_cast<int>(m_eintraege.size()); }
    int IndexOf(const QString& key) const;

protected:
    virtual const QString& KeyOf(const TCheckKurs* k) const = 0;

private:
    struct Eintrag
    {
        QString key;
        std::unique_ptr<TKursListe> liste;
    };
    std::vector<Eintrag> m_eintraege;
    // emptied lists kept for reuse, so rebuilding allocates nothing
    std::vector<std::unique_ptr<TKursListe>> m_vorrat;
};

// Courses grouped by the subject of their valence in use.
class TFachList : public TListOfKursLists
{
public:
    // the list of subject f, or none
    TKursListe* FindFach(const QString& f) const;
    const QString& GetAufgabenfeld(int index) const;
    FachKategorien GetKategorie(int index) const;

protected:
    const QString& KeyOf(const TCheckKurs* k) const override;
};

// Courses grouped by the theme of their valence in use.
class TThemenList : public TListOfKursLists
{
protected:
    const QString& KeyOf(const TCheckKurs* k) const override;
};

} // namespace orvik
