// Stored pupil filters (the ".sfl" files in the ANSI code page): read, shown,
// written and read again.
#include "data/schuelerfilter.h"
#include "platform/crypto/ansicodepage.h"
#include "platform/util/exception.h"

#include <cstdint>
#include <cstdlib>

namespace {

void show(const orvik::TSFOperator* op)
{
    op->getDisplayText();
    for (int i = 0; i < op->childCount(); ++i)
        show(op->getChild(i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orvik::TSchuelerFilter filter(QStringLiteral("F"), QStringLiteral("Fuzz"));
    try {
        filter.setXMLContent(orvik::FromAnsi(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    } catch (const orvik::Exception&) {
        return 0;
    }
    show(filter.Root());
    const QString written = filter.generateXMLContent();
    orvik::TSchuelerFilter again(QStringLiteral("F"), QStringLiteral("Fuzz"));
    try {
        again.setXMLContent(written);
    } catch (const orvik::Exception&) {
        std::abort(); // what the writer writes can be read
    }
    if (again.generateXMLContent() != written)
        std::abort();
    return 0;
}
