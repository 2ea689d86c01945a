#pragma once

#include <QHashFunctions>
#include <QString>

#include <memory>
#include <unordered_map>

namespace orvik {

// One cached setting: its text, whether it changed since it was read from
// the table, and whether a value was set.
struct tConfigContainerData {
    QString data;
    bool modified = false;
    bool loaded = false;
};

// The cache of a settings object: keys compared without regard to case
// (stored upper case); owns its entries.
class tConfigContainer {
public:
    tConfigContainer() { hashdata.reserve(99); }

    tConfigContainerData* Find(const QString& key) const;
    tConfigContainerData* Add(const QString& key);
    void Remove(const QString& key) { hashdata.erase(key.toUpper()); }
    int Count() const { return int(hashdata.size()); }

private:
    std::unordered_map<QString, std::unique_ptr<tConfigContainerData>> hashdata;
};

} // namespace orvik
