// The BLOCKS section: model space and paper space (empty: their entities
// are in ENTITIES) and every block, an empty one for a block inserts name
// but the drawing never defined.
#include "platform/kresta/DxfWriteContext.h"
#include "platform/kresta/KrestaBase.h"

namespace {

void WriteBlock(CDxfWriteContext& cx, const std::string& sName, const std::string& record, bool bPaper,
                const CKrestaBase* pBlock)
{
    const bool bAttDefs = pBlock && !pBlock->GetObjectList(ETT_ATTDEF)->empty();
    auto marker = [&](const char* pszType, const char* pszSubclass) {
        cx.Tag(0, pszType);
        cx.Handle(cx.NewHandle(), record);
        cx.Tag(100, "AcDbEntity");
        if (bPaper)
            cx.Int(67, 1);
        cx.Tag(8, "0");
        cx.Tag(100, pszSubclass);
    };
    marker("BLOCK", "AcDbBlockBegin");
    cx.Tag(2, sName);
    cx.Int(70, bAttDefs ? 2 : 0);
    cx.Point(10, {0, 0});
    cx.Tag(3, sName);
    cx.Tag(1, "");
    if (pBlock)
        for (const auto& [id, pObj] : pBlock->GetObjectMap())
            WriteDxfEntity(cx, *pObj, record);
    marker("ENDBLK", "AcDbBlockEnd");
}

} // namespace

void WriteDxfBlocks(CDxfWriteContext& cx)
{
    DxfWritePlan& plan = cx.Plan();
    cx.BeginSection("BLOCKS");
    WriteBlock(cx, "*Model_Space", cx.hModelRecord, false, nullptr);
    WriteBlock(cx, "*Paper_Space", cx.hPaperRecord, true, nullptr);
    for (const CString& s : plan.blockNames)
        WriteBlock(cx, plan.blocks.Map(s).first, cx.blockRecord[s], false, plan.BlockOf(s));
    cx.Tag(0, "ENDSEC");
}
