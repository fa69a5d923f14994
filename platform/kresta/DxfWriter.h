#pragma once
/// \file
/// Writes a drawing as an AutoCAD release 2000 (AC1015) ASCII DXF file.
#include <kivraconfig/Export.h>
#include <iosfwd>

class CKresta;

/// Writes a drawing as an AutoCAD release 2000 (AC1015) ASCII DXF file: the
/// header, the classes it uses, every table CAD programs require (with the
/// drawing's layers, all known line types and its text styles), the blocks,
/// the entities and the objects section with the root dictionary and layouts.
class KIVRA_EXPORT CDxfWriter {
public:
    explicit CDxfWriter(const CKresta& dom) : m_dom(dom) {} ///< a writer of the drawing (not owned; it must outlive the writer)
    /// Writes the whole file to the stream; the caller checks the stream.
    void Write(std::ostream& os) const;

private:
    const CKresta& m_dom;
};
