/*
 * Decides which interface elements the user may use by matching them against a catalogue that maps
 * element names to rights. SetRechte and SetRechtItems replace the two lists; HatRecht looks up
 * the element and BesitztRecht then searches the user's rights. Until a catalogue is set, HatRecht
 * allows every element, because it finds none of them registered.
 */
#include "data/zeqrechte.h"

#include <QCoreApplication>

#include <algorithm>

namespace orvik {

QString RechtItemTypeText(int type)
{
    static const char* const texts[RechtItemTypesCount] = {"Menüpunkt", "Fenster", "Reiter", "Funktion",
                                                           "Popupmenüpunkt", "Action", "Frame"};
    return type >= 0 && type < RechtItemTypesCount ? QString::fromUtf8(texts[type]) : QString();
}

bool tZeqRechte::HatRecht(int rechtId, const QString& element, const QString& formName) const
{
    Q_UNUSED(rechtId);
    Q_UNUSED(formName);
    const auto it = std::find_if(fRechtItemList.begin(), fRechtItemList.end(),
                                 [&](const TRechtItem& r) { return r.Item == element; });
    if (it == fRechtItemList.end())
        return true;
    // Rights 0 and 999 leave an element open to everyone; an item with RechtId 12 needs 12 in the
    // user's list.
    if (it->RechtId == 0 || it->RechtId == 999)
        return true;
    return BesitztRecht(it->RechtId);
}

bool tZeqRechte::HatRechtRegistriert(const QString& element) const
{
    const bool registriert = std::any_of(fRechtItemList.begin(), fRechtItemList.end(),
                                         [&](const TRechtItem& r) { return r.Item == element; });
    return registriert && HatRecht(element);
}

bool tZeqRechte::BesitztRecht(int rechtId) const
{
    // Needs fRechtList ordered by id, which SetRechte ensures before storing it.
    return std::binary_search(fRechtList.begin(), fRechtList.end(), TBenutzerRecht{rechtId},
                              [](const TBenutzerRecht& a, const TBenutzerRecht& b) { return a.Id < b.Id; });
}

void tZeqRechte::InitFromArguments(const QStringList& arguments)
{
    // Index 0 is the program itself, so the size must exceed 1 before index 1 is read.
    fIsRechteAdmin = arguments.size() > 1 && arguments.at(1) == QLatin1String("rechteadmin");
}

void tZeqRechte::SetRechte(std::vector<TBenutzerRecht> rechte)
{
    std::sort(rechte.begin(), rechte.end(), [](const TBenutzerRecht& a, const TBenutzerRecht& b) { return a.Id < b.Id; });
    fRechtList = std::move(rechte);
}

void tZeqRechte::SetRechtItems(std::vector<TRechtItem> items)
{
    std::stable_sort(items.begin(), items.end(), [](const TRechtItem& a, const TRechtItem& b) {
        return a.Item.compare(b.Item, Qt::CaseInsensitive) < 0;
    });
    fRechtItemList = std::move(items);
}

tZeqRechte& GetZeqRechte()
{
    static tZeqRechte rechte = [] {
        tZeqRechte r;
        // The arguments are read only if the application object exists at the first call; later
        // calls do not read them again.
        if (QCoreApplication::instance())
            r.InitFromArguments(QCoreApplication::arguments());
        return r;
    }();
    return rechte;
}

} // namespace orvik
