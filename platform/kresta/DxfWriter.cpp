#include "platform/kresta/DxfWriter.h"

#include "platform/afx/Exceptions.h"
#include "platform/kresta/DxfTextEncoder.h"
#include "platform/kresta/DxfWriteContext.h"

#include <ostream>
#include <string>

void CDxfWriter::Write(std::ostream& os) const
{
    // The plan first (names, rows, extents, handles), then each section in
    // file order: no section depends on another having been written.
    const CDxfTextEncoder enc;
    DxfWritePlan plan(m_dom, enc);
    std::string out;
    CDxfWriteContext cx(plan, enc, out);
    WriteDxfHeader(cx);
    WriteDxfClasses(cx);
    WriteDxfTables(cx);
    WriteDxfBlocks(cx);
    WriteDxfEntities(cx);
    WriteDxfObjects(cx);
    cx.Tag(0, "EOF");
    // The plan counted the handles the header's $HANDSEED promises.
    if (cx.NextHandle() != plan.nHandSeed)
        throw CException("DXF writer: the handles written differ from the handles counted");
    os << out;
}
