#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace orvik {

enum RechtItemTypes : int { riMenue, riFenster, riReiter, riFunktion, riPopupMenue, riAction, riFrame };
constexpr int RechtItemTypesCount = 7;
QString RechtItemTypeText(int type);

struct TBenutzerRecht {
    int Id = 0;
};

struct TRechtItem {
    int Id = 0;
    QString Item;
    int ItemType = riMenue;
    int RechtId = 0;
};

// The rights of the logged-in user and the catalogue of rights items.
class tZeqRechte {
public:
    // The right that governs the rights administration.
    static constexpr int RechteAdminRecht = 1;

    // Whether the element may be used. The right id and the form name do not
    // take part in the decision.
    bool HatRecht(int rechtId, const QString& element, const QString& formName = {}) const;
    bool HatRecht(const QString& element) const { return HatRecht(0, element); }
    // Like HatRecht, but an element that the catalogue does not hold is
    // refused: for functions that must not run because a registration is
    // missing.
    bool HatRechtRegistriert(const QString& element) const;
    // Whether the user holds the right itself.
    bool BesitztRecht(int rechtId) const;

    // Rights-design mode: asked for on the command line ("rechteadmin") and
    // honoured only for a user who holds the rights-administration right.
    bool IsRechteAdmin() const { return fIsRechteAdmin && BesitztRecht(RechteAdminRecht); }
    bool RechteAdminAngefordert() const { return fIsRechteAdmin; }
    void SetRechteAdminAngefordert(bool on) { fIsRechteAdmin = on; }
    // Reads the first program argument.
    void InitFromArguments(const QStringList& arguments);

    void SetRechte(std::vector<TBenutzerRecht> rechte);
    void SetRechtItems(std::vector<TRechtItem> items);
    const std::vector<TBenutzerRecht>& RechtList() const { return fRechtList; }
    const std::vector<TRechtItem>& RechtItemList() const { return fRechtItemList; }

private:
    std::vector<TBenutzerRecht> fRechtList;  // ordered by id
    std::vector<TRechtItem> fRechtItemList;  // ordered by element name, any case
    bool fIsRechteAdmin = false;
};

// The one cache (created on first use, reading the program arguments).
tZeqRechte& GetZeqRechte();

} // namespace orvik
