#pragma once
// Builds option file bytes straight from the format's encodings (little-endian
// numbers, length-prefixed strings, the field table by version), without the
// archive, so files of every older version can be made in a test.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace optfile {

struct Bytes {
    std::vector<uint8_t> v;

    Bytes& u8(uint8_t b) { v.push_back(b); return *this; }
    Bytes& u16(uint16_t w) { return u8(static_cast<uint8_t>(w)).u8(static_cast<uint8_t>(w >> 8)); }
    Bytes& u32(uint32_t d) { return u16(static_cast<uint16_t>(d)).u16(static_cast<uint16_t>(d >> 16)); }
    Bytes& i32(int32_t n) { return u32(static_cast<uint32_t>(n)); }
    Bytes& f64(double d)
    {
        uint64_t q;
        std::memcpy(&q, &d, 8);
        return u32(static_cast<uint32_t>(q)).u32(static_cast<uint32_t>(q >> 32));
    }
    Bytes& len(uint64_t n)
    {
        if (n < 0xFF)
            return u8(static_cast<uint8_t>(n));
        if (n < 0xFFFE)
            return u8(0xFF).u16(static_cast<uint16_t>(n));
        return u8(0xFF).u16(0xFFFF).u32(static_cast<uint32_t>(n));
    }
    // Raw bytes of the code page (ASCII here, or CP949 bytes spelled out).
    Bytes& str(const std::string& s)
    {
        len(s.size());
        v.insert(v.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& count(uint32_t n) { return n < 0xFFFF ? u16(static_cast<uint16_t>(n)) : u16(0xFFFF).u32(n); }
};

struct Record {
    int32_t nIndex = 0;
    std::string sType = "role", sName = "LAYER", sFont = "STYLE";
    int32_t nTextColor = 1, nLineColor = 2, nLineType = 3;
    double dTextHeight = 2.25, dWidthFactor = 0.75;
    int32_t nReserved = 4, nLineWeight = 5;
    int32_t nRecordVersion = 1;
};

inline void PutRecord(Bytes& b, const Record& r)
{
    b.i32(r.nRecordVersion).i32(r.nIndex).str(r.sType).str(r.sName).str(r.sFont);
    b.i32(r.nTextColor).i32(r.nLineColor).i32(r.nLineType).f64(r.dTextHeight).f64(r.dWidthFactor).i32(r.nReserved);
    if (r.nRecordVersion > 0)
        b.i32(r.nLineWeight);
}

inline void PutList(Bytes& b, const std::vector<Record>& list)
{
    b.i32(static_cast<int32_t>(list.size()));
    for (const Record& r : list)
        PutRecord(b, r);
}

// n records named "L<i>", m_nIndex i.
inline std::vector<Record> Records(int n, int nRecordVersion = 1)
{
    std::vector<Record> out;
    for (int i = 0; i < n; ++i) {
        Record r;
        r.nIndex = i;
        r.sName = "L" + std::to_string(i);
        r.nLineColor = i % 256;
        r.nRecordVersion = nRecordVersion;
        out.push_back(r);
    }
    return out;
}

struct DimSet {
    double d[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    int32_t nDimDotValue = 2, nUnit = 1;
};

// Every field of the file with a distinctive value, so a test can tell which
// fields a version holds.
struct Content {
    std::vector<Record> layers = Records(3);
    std::vector<std::string> shx = {"a.shx"}, big = {"b.shx"}, names = {"S1"};
    double dims[6] = {11.5, 12.5, 13.5, 14.5, 15.5, 16.5};
    int32_t nDimDotValue = 3;
    double dRebarSize = 7.25, dRebarRadius = 8.25, dRebarLength = 99.5;
    int32_t nUseJewonComma = 1, bKivraTypeComma = 1, bUseComma = 1;
    int32_t nJewonType = 1, nJewonFlag = 6;
    double dPenWidth = 0.7;                      // every pen
    int32_t nPenReserved1 = 31, nPenReserved2 = 32, nPenReserved3 = 33;
    int32_t bUseStrcCode = 1;
    double dLTScale = 9.75;
    std::vector<Record> gen = Records(2), ass = Records(1), sin = Records(4);
    DimSet dimGen, dimAss, dimSin;
    double dScaleText = 3.5;
};

inline void PutDimSet(Bytes& b, const DimSet& s)
{
    for (double d : s.d)
        b.f64(d);
    b.i32(s.nDimDotValue).i32(s.nUnit);
}

// The file a writer of version nVersion would have made of c.
inline std::vector<uint8_t> Build(int32_t nVersion, const Content& c)
{
    Bytes b;
    b.i32(nVersion);
    PutList(b, c.layers);
    for (const auto* arr : {&c.shx, &c.big, &c.names}) {
        b.count(static_cast<uint32_t>(arr->size()));
        for (const std::string& s : *arr)
            b.str(s);
    }
    for (double d : c.dims)
        b.f64(d);
    b.i32(c.nDimDotValue);
    if (nVersion > 6)
        b.f64(c.dRebarSize).f64(c.dRebarRadius);
    if (nVersion > 8)
        b.f64(c.dRebarLength);
    if (nVersion > 3)
        b.i32(c.nUseJewonComma);
    if (nVersion > 2)
        b.i32(c.bKivraTypeComma).i32(c.bUseComma);
    b.i32(c.nJewonType).i32(c.nJewonFlag); // read and dropped by version 0
    if (nVersion > 1)
        for (int i = 0; i < 255; ++i)
            b.f64(c.dPenWidth).i32(c.nPenReserved3).i32(c.nPenReserved1).i32(c.nPenReserved2);
    if (nVersion > 4)
        b.i32(c.bUseStrcCode);
    if (nVersion > 5)
        b.f64(c.dLTScale);
    for (int i = 0; i < 18; ++i)
        b.i32(0);
    if (nVersion > 9)
        b.i32(1);
    if (nVersion > 10) {
        PutList(b, c.gen);
        PutList(b, c.ass);
        PutList(b, c.sin);
        PutDimSet(b, c.dimGen);
        PutDimSet(b, c.dimAss);
        PutDimSet(b, c.dimSin);
    }
    if (nVersion > 11)
        b.f64(c.dScaleText);
    return b.v;
}

} // namespace optfile
