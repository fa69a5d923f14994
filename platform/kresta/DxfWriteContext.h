#pragma once
// What the section writers of the DXF writer share: the plan, the text
// encoder, the group-code writer the reader's rewrites use too, the handle
// counter, and the handles one section hands to a later one.
#include "platform/dxf/DxfPairWriter.h"
#include "platform/kresta/DxfWritePlan.h"
#include "platform/kresta/KrestaTypes.h"

#include <map>
#include <string>

class CDrawObject;
class CDxfTextEncoder;

class CDxfWriteContext {
public:
    CDxfWriteContext(DxfWritePlan& plan, const CDxfTextEncoder& enc, std::string& out)
        : m_plan(plan), m_enc(enc), m_w(out), m_nNextHandle(plan.nFirstFreeHandle) {}

    DxfWritePlan& Plan() { return m_plan; }
    const CDxfTextEncoder& Enc() const { return m_enc; }

    void Tag(int nCode, std::string_view sValue) { m_w.Pair(nCode, sValue); }
    void Int(int nCode, long n) { m_w.Int(nCode, n); }
    void Dbl(int nCode, double d) { m_w.Real(nCode, d); }
    void Point(int nCode, KRPOINT p)
    {
        Dbl(nCode, p.x);
        Dbl(nCode + 10, p.y);
        Dbl(nCode + 20, 0.0);
    }
    std::string NewHandle() { return DxfHex(m_nNextHandle++); }
    unsigned long NextHandle() const { return m_nNextHandle; }
    void Handle(const std::string& h, const std::string& owner, int nHandleCode = 5)
    {
        Tag(nHandleCode, h);
        Tag(330, owner);
    }
    void BeginSection(const char* pszName)
    {
        Tag(0, "SECTION");
        Tag(2, pszName);
    }

    // Handed on from the tables to the blocks, entities and objects.
    std::string hModelRecord, hPaperRecord;
    std::map<CString, std::string> blockRecord;

private:
    DxfWritePlan& m_plan;
    const CDxfTextEncoder& m_enc;
    CDxfPairWriter m_w;
    unsigned long m_nNextHandle;
};

// The sections, in the order a file holds them.
void WriteDxfHeader(CDxfWriteContext& cx);
void WriteDxfClasses(CDxfWriteContext& cx);
void WriteDxfTables(CDxfWriteContext& cx);
void WriteDxfBlocks(CDxfWriteContext& cx);
void WriteDxfEntities(CDxfWriteContext& cx);
void WriteDxfObjects(CDxfWriteContext& cx);

// One entity of a drawing or block, owned by the block record owner.
// DxfEntityHandleCount (DxfWritePlan.h) counts the handles it takes.
void WriteDxfEntity(CDxfWriteContext& cx, const CDrawObject& obj, const std::string& owner);
