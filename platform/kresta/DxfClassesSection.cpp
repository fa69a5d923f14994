// The CLASSES section: the three object classes the objects section uses.
#include "platform/kresta/DxfWriteContext.h"

namespace {

struct DxfClass {
    const char* pszDxfName;
    const char* pszCppName;
};
constexpr DxfClass kClasses[] = {
    {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault"},
    {"ACDBPLACEHOLDER", "AcDbPlaceHolder"},
    {"LAYOUT", "AcDbLayout"},
};

} // namespace

// Each row gives one CLASS record: the two names come from the table, the other groups are the
// same for all. WriteDxfObjects writes these three types besides plain DICTIONARY objects, so the
// two files change together.
void WriteDxfClasses(CDxfWriteContext& cx)
{
    cx.BeginSection("CLASSES");
    for (const DxfClass& c : kClasses) {
        cx.Tag(0, "CLASS");
        cx.Tag(1, c.pszDxfName);
        cx.Tag(2, c.pszCppName);
        cx.Tag(3, "ObjectDBX Classes");
        cx.Int(90, 0);
        cx.Int(280, 0);
        cx.Int(281, 0);
    }
    cx.Tag(0, "ENDSEC");
}
