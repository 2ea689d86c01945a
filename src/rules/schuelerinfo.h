#pragma once

#include "platform/util/freelist.h"

namespace orvik {

class TCheckKurs;

// What a language record asks of its pupil. Implementers are not reference
// counted: their creator frees them.
class ISchuelerInfo
{
public:
    virtual int GetEPhJGS() const = 0;
    virtual void SetEPhJGS(int value) = 0;
    virtual TFreeList<TCheckKurs>& GetAlleKurse() = 0;
    virtual bool GetJahrgang11Teilgenommen() const = 0;

protected:
    ~ISchuelerInfo() = default;
};

} // namespace orvik
