/*
 * Checks the binary format of the option store and the functions that save and load it. Bytes come
 * from SaveOptionBytes on a live store, or from the optfile builder, which can also write older
 * versions. They go back in through Read, which calls Serialize alone, or through LoadOptionBytes
 * and LoadOptionFile, which must leave the store as it was when they fail. The three comma
 * settings are part of the file but live in static members of CProgramSettingMng, so tests give
 * them odd values first to see whether a read changed them.
 */
#include "OptionFileBytes.h"
#include "tests/support/NumberStyleGuard.h"

#include "platform/afx/Archive.h"
#include "platform/afx/MemFile.h"
#include "settings/ProgramSettingMng.h"
#include "store/KivraOptionStd.h"
#include "store/OptionFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstring>
#include <limits>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<BYTE>;

// Reads bytes into the store with Serialize alone (no ClearAll) and returns
// how many bytes the reader left unread.
ULONGLONG Read(CKivraOptionStd& store, const Bytes& bytes, int nBufSize = 4096)
{
    // The archive works on the file, so the file is declared first and destroyed last. A
    // CArchiveException passes through to the caller, and the store then stays as far as Serialize
    // got, with nothing rolled back here.
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load, nBufSize);
    store.Serialize(ar);
    return ar.GetRemaining();
}

// Compares the stored fields of one record. m_bShow is left out because a file record has no place
// for it; tests that care about it check it themselves. Doubles are compared exactly, since the
// file holds their eight bytes unrounded.
void ExpectSameRecord(const CLayerList& a, const CLayerList& b)
{
    EXPECT_EQ(a.m_nIndex, b.m_nIndex);
    EXPECT_EQ(a.m_sType, b.m_sType);
    EXPECT_EQ(a.m_sName, b.m_sName);
    EXPECT_EQ(a.m_sFontStyle, b.m_sFontStyle);
    EXPECT_EQ(a.m_nTextColor, b.m_nTextColor);
    EXPECT_EQ(a.m_nLineColor, b.m_nLineColor);
    EXPECT_EQ(a.m_dTextHeight, b.m_dTextHeight);
    EXPECT_EQ(a.m_nLineType, b.m_nLineType);
    EXPECT_EQ(a.m_dWidthFactor, b.m_dWidthFactor);
    EXPECT_EQ(a.m_nReserved, b.m_nReserved);
    EXPECT_EQ(a.m_nLineWeight, b.m_nLineWeight);
}

void ExpectSameList(const CLayerListArray& a, const CLayerListArray& b)
{
    // ASSERT_EQ returns from this helper only, which keeps the loop from indexing past the shorter
    // list. The calling test carries on after the failure.
    ASSERT_EQ(a.GetSize(), b.GetSize());
    for (int i = 0; i < a.GetSize(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameRecord(*a.GetAt(i), *b.GetAt(i));
    }
}

void ExpectSameArray(const CStringArray& a, const CStringArray& b)
{
    ASSERT_EQ(a.GetSize(), b.GetSize());
    for (int i = 0; i < a.GetSize(); ++i)
        EXPECT_EQ(a.GetAt(i), b.GetAt(i));
}

// Every member the file stores.
void ExpectSameStored(const CKivraOptionStd& a, const CKivraOptionStd& b)
{
    // A member added to the format needs a line in this function too. The comma settings are
    // static and so the same for both stores; comparing them here would prove nothing.
    ExpectSameList(a.m_lstLayer, b.m_lstLayer);
    ExpectSameList(a.m_lstLayerGen, b.m_lstLayerGen);
    ExpectSameList(a.m_lstLayerAss, b.m_lstLayerAss);
    ExpectSameList(a.m_lstLayerSin, b.m_lstLayerSin);
    ExpectSameArray(a.m_arrFontShx, b.m_arrFontShx);
    ExpectSameArray(a.m_arrFontBig, b.m_arrFontBig);
    ExpectSameArray(a.m_arrStyleName, b.m_arrStyleName);
    EXPECT_EQ(a.m_dDimExo, b.m_dDimExo);
    EXPECT_EQ(a.m_dDimVLen, b.m_dDimVLen);
    EXPECT_EQ(a.m_dDimLevelDis, b.m_dDimLevelDis);
    EXPECT_EQ(a.m_dDimExe, b.m_dDimExe);
    EXPECT_EQ(a.m_dArrowHeadSize, b.m_dArrowHeadSize);
    EXPECT_EQ(a.m_dDimTvp, b.m_dDimTvp);
    EXPECT_EQ(a.m_dRebarMarkSize, b.m_dRebarMarkSize);
    EXPECT_EQ(a.m_dRebarMarkRadius, b.m_dRebarMarkRadius);
    EXPECT_EQ(a.m_dRebarMarkLength, b.m_dRebarMarkLength);
    EXPECT_EQ(a.m_nDimDotValue, b.m_nDimDotValue);
    EXPECT_EQ(a.m_DimSetGen, b.m_DimSetGen);
    EXPECT_EQ(a.m_DimSetAss, b.m_DimSetAss);
    EXPECT_EQ(a.m_DimSetSin, b.m_DimSetSin);
    EXPECT_EQ(a.m_nJewonType, b.m_nJewonType);
    EXPECT_EQ(a.m_nJewonFlag, b.m_nJewonFlag);
    EXPECT_EQ(a.m_dLTScale, b.m_dLTScale);
    // Pens are compared whole, and the index is printed because a failure inside the loop would
    // not otherwise say which pen differs.
    for (int i = 0; i < kPenCount; ++i)
        EXPECT_EQ(a.m_PenData[i], b.m_PenData[i]) << "pen " << i;
    EXPECT_EQ(a.m_bUseStrcCode, b.m_bUseStrcCode);
    EXPECT_EQ(a.m_dScaleText, b.m_dScaleText);
}

// Reading a file overwrites static members of CProgramSettingMng, which outlive the store and the
// test, so a test that reads or sets them belongs on this fixture.
class OptionFileTest : public NumberStyleGuard {};

} // namespace

TEST_F(OptionFileTest, EveryNewStoreRoundTripsExactly)
{
    // The numbers 0 to 5 are cast to NV_DRW_OPTION, so a new drawing type is covered only after
    // this bound is raised.
    for (int nType = 0; nType <= 5; ++nType) {
        SCOPED_TRACE(nType);
        CKivraOptionStd source(static_cast<NV_DRW_OPTION>(nType));
        // Values the presets leave at zero, so every stored member is checked.
        source.m_PenData[7].nReserved1 = -7;
        source.m_PenData[8].nReserved3 = 9;
        // Some types start with an empty m_lstLayerSin, so the record is touched only when there
        // is one.
        source.m_lstLayerSin.GetSize() > 0 ? source.m_lstLayerSin.GetAt(0)->m_nLineWeight = 3 : 0;
        const Bytes bytes = SaveOptionBytes(source);
        // Copies of the values that went into bytes. The statics are overwritten with 9 below, so
        // finding these values again shows that the read restored them.
        const int style[3] = {CProgramSettingMng::m_nUseJewonComma, CProgramSettingMng::m_bKivraTypeComma,
                              CProgramSettingMng::m_bUseComma};

        CKivraOptionStd target(static_cast<NV_DRW_OPTION>(nType));
        CProgramSettingMng::m_nUseJewonComma = 9;
        CProgramSettingMng::m_bKivraTypeComma = 9;
        CProgramSettingMng::m_bUseComma = 9;
        // Emptying the lists first makes the reader create its records anew, which is what the
        // m_bShow check below relies on: new records must come out shown.
        target.ClearAll();
        EXPECT_EQ(Read(target, bytes), 0u);

        ExpectSameStored(source, target);
        EXPECT_TRUE(target.m_bLoaded);
        for (const CLayerListArray* pList :
             {&target.m_lstLayer, &target.m_lstLayerGen, &target.m_lstLayerAss, &target.m_lstLayerSin})
            for (int i = 0; i < pList->GetSize(); ++i)
                EXPECT_TRUE(pList->GetAt(i)->m_bShow);
        EXPECT_EQ(CProgramSettingMng::m_nUseJewonComma, style[0]);
        EXPECT_EQ(CProgramSettingMng::m_bKivraTypeComma, style[1]);
        EXPECT_EQ(CProgramSettingMng::m_bUseComma, style[2]);
        // Saving again must give the same bytes, which also covers stored values that
        // ExpectSameStored does not compare, such as the comma settings.
        EXPECT_EQ(SaveOptionBytes(target), bytes);
    }
}

TEST_F(OptionFileTest, EmptyStoreFileIsTheFixedPartPlusEmptyListsAndArrays)
{
    CKivraOptionStd store(NV_DRW_KIVRA);
    store.ClearAll();
    const Bytes bytes = SaveOptionBytes(store);
    // The sum for version 12: 14 bytes of head, 48 + 4 for dimensions, 24 for rebar marks, 12 for
    // comma settings, 8 for the jewon pair, 255 pens of 20 bytes = 5100, 4 + 8 for the code flag
    // and line scale, 18 + 1 reserved numbers = 76, three empty lists = 12, three dimension sets
    // of 104 = 312, and 8 for the text scale. Any change of the format changes this number.
    EXPECT_EQ(bytes.size(), 5630u);
    // Version 12, an empty list (int32 0), three empty arrays (16-bit 0).
    const Bytes head = {0x0C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 14), head);
    // The last fields: the reserved 1, three empty shop lists ... the text scale 1.0.
    EXPECT_EQ(Bytes(bytes.end() - 8, bytes.end()), (Bytes{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

TEST_F(OptionFileTest, LongAndKoreanStringsUseTheirEncodings)
{
    CKivraOptionStd store(NV_DRW_KIVRA);
    store.ClearAll();
    // Lengths below 255 take one byte. 300 does not fit, so it is written as the marker 0xFF and
    // the 16-bit number 0x012C, which appears as 2C 01.
    store.m_arrStyleName.Add(CString(std::string(300, 'S')));
    store.m_arrFontShx.Add("치수선");
    const Bytes bytes = SaveOptionBytes(store);
    // After the version and the empty list: SHX array (count 1, CP949 bytes),
    // big font array (count 0), style names (count 1, 0xFF then 300).
    const Bytes expected = {0x01, 0x00, 0x06, 0xC4, 0xA1, 0xBC, 0xF6, 0xBC, 0xB1, 0x00, 0x00, 0x01, 0x00, 0xFF, 0x2C, 0x01};
    // The first 8 bytes are the version and the count of the empty layer list. The three syllables
    // of the SHX name take two bytes each in CP949, hence the length 6.
    EXPECT_EQ(Bytes(bytes.begin() + 8, bytes.begin() + 8 + expected.size()), expected);

    CKivraOptionStd back(NV_DRW_KIVRA);
    back.ClearAll();
    Read(back, bytes);
    EXPECT_EQ(back.m_arrFontShx.GetAt(0), "치수선");
    EXPECT_EQ(back.m_arrStyleName.GetAt(0).GetLength(), 300);
}

TEST_F(OptionFileTest, EveryVersionReadsExactlyTheFieldsItHolds)
{
    const optfile::Content c;
    // The range goes past both ends on purpose: -1 must read like version 0, and 13 and 14 like
    // 12. The builder uses the same "greater than" tests, so it lays those files out the same way.
    for (int nVersion = -1; nVersion <= 14; ++nVersion) {
        SCOPED_TRACE(nVersion);
        const int v = std::min(nVersion, 12); // a newer file reads as version 12
        CKivraOptionStd store(NV_DRW_QUILLMORE);
        // Never cleared or read into, so it holds the presets. Comparing with it shows that
        // ClearAll and the reader both leave a member alone when the file has no value for it.
        const CKivraOptionStd before(NV_DRW_QUILLMORE);
        // 5 differs from the 1 that Content writes, so an untouched setting can be told from one
        // that was read.
        CProgramSettingMng::m_nUseJewonComma = 5;
        CProgramSettingMng::m_bKivraTypeComma = 5;
        CProgramSettingMng::m_bUseComma = 5;
        store.ClearAll();
        EXPECT_EQ(Read(store, optfile::Build(nVersion, c)), 0u) << "every byte of the file is consumed";

        EXPECT_TRUE(store.m_bLoaded);
        EXPECT_EQ(store.m_arrFontShx.GetAt(0), "a.shx");
        EXPECT_EQ(store.m_arrStyleName.GetAt(0), "S1");
        EXPECT_EQ(store.m_dDimTvp, 16.5);
        EXPECT_EQ(store.m_nDimDotValue, 3);
        EXPECT_EQ(store.m_dRebarMarkSize, v > 6 ? 7.25 : before.m_dRebarMarkSize);
        EXPECT_EQ(store.m_dRebarMarkRadius, v > 6 ? 8.25 : before.m_dRebarMarkRadius);
        EXPECT_EQ(store.m_dRebarMarkLength, v > 8 ? 99.5 : before.m_dRebarMarkLength);
        EXPECT_EQ(CProgramSettingMng::m_nUseJewonComma, v > 3 ? 1 : 5);
        EXPECT_EQ(CProgramSettingMng::m_bKivraTypeComma, v > 2 ? 1 : 5);
        EXPECT_EQ(CProgramSettingMng::m_bUseComma, v > 2 ? 1 : 5);
        EXPECT_EQ(store.m_nJewonType, v > 0 ? 1 : before.m_nJewonType);
        EXPECT_EQ(store.m_nJewonFlag, v > 0 ? 6 : before.m_nJewonFlag);
        EXPECT_EQ(store.m_PenData[200].dWidth, v > 1 ? 0.7 : before.m_PenData[200].dWidth);
        // For files without pens the expected value is 0, the preset for the reserved numbers,
        // while the width above is compared with the preset store.
        EXPECT_EQ(store.m_PenData[0].nReserved1, v > 1 ? 31 : 0);
        EXPECT_EQ(store.m_PenData[0].nReserved2, v > 1 ? 32 : 0);
        EXPECT_EQ(store.m_PenData[0].nReserved3, v > 1 ? 33 : 0);
        EXPECT_EQ(store.m_bUseStrcCode, v > 4 ? TRUE : FALSE);
        // Below version 8 the short list is followed by the H40 rows, which set the scale.
        EXPECT_EQ(store.m_dLTScale, v >= 8 ? 9.75 : 5.5);
        EXPECT_EQ(store.m_lstLayer.GetSize(), v >= 8 ? 3 : 3 + 55);
        EXPECT_EQ(store.m_lstLayerGen.GetSize(), v > 10 ? 2 : 0);
        EXPECT_EQ(store.m_lstLayerSin.GetSize(), v > 10 ? 4 : 0);
        // dTvpLR is the twelfth distance of a set, so its value 12.0 also shows that the eleven
        // before it were read in step.
        EXPECT_EQ(store.m_DimSetAss.dTvpLR, v > 10 ? 12.0 : before.m_DimSetAss.dTvpLR);
        EXPECT_EQ(store.m_DimSetSin.nUnit, v > 10 ? 1 : before.m_DimSetSin.nUnit);
        EXPECT_EQ(store.m_dScaleText, v > 11 ? 3.5 : 1.0);
    }
}

TEST_F(OptionFileTest, OlderFilesGetTheLeaderRowsOrTheH40Rows)
{
    struct Row {
        const char* name;
        int nRecords;
        int nExpected;
    };
    // The limit lies between 40 and 41 records. Above it two rows are appended (53 + 2 = 55); at
    // or below it the 55 H40 rows are appended (40 + 55 = 95, 0 + 55 = 55).
    for (const Row& row : {Row{"53 records gain rows 53 and 54", 53, 55},
                           Row{"41 records: the second copy is of the first", 41, 43},
                           Row{"40 records get the H40 rows", 40, 95}, Row{"18 records", 18, 73},
                           Row{"an empty list", 0, 55}}) {
        SCOPED_TRACE(row.name);
        optfile::Content c;
        c.layers = optfile::Records(row.nRecords);
        CKivraOptionStd store(NV_DRW_KIVRA);
        store.ClearAll();
        // Version 7 is the newest one that still gets rows added; from version 8 on the list is
        // taken as it is.
        Read(store, optfile::Build(7, c));
        ASSERT_EQ(store.m_lstLayer.GetSize(), row.nExpected);
        const CLayerListArray& lst = store.m_lstLayer;
        if (row.nRecords > 40) {
            // The first added row is a copy of position 40 that differs only in its index, 53.
            // Position 40 exists only when there are more than 40 records, hence the condition.
            CLayerList first = *lst.GetAt(40);
            first.m_nIndex = 53;
            ExpectSameRecord(*lst.GetAt(row.nRecords), first);
            // With 53 records this is the file's own row 41. With 41 records, positions 0 to 40,
            // the row just appended sits at 41, so the second copy is a copy of the first with
            // index 54.
            CLayerList second = *lst.GetAt(41); // position 41 after the first append
            second.m_nIndex = 54;
            ExpectSameRecord(*lst.GetAt(row.nRecords + 1), second);
        } else {
            // The H40 rows follow the file's records instead of replacing them, and their own
            // indexes start again at 0.
            EXPECT_EQ(lst.GetAt(row.nRecords)->m_sName, "CZ-TEX0");
            EXPECT_EQ(lst.GetAt(row.nRecords)->m_nIndex, 0);
            if (row.nRecords > 0) {
                EXPECT_EQ(lst.GetAt(row.nRecords - 1)->m_sName, ("L" + std::to_string(row.nRecords - 1)).c_str());
            }
        }
    }
}

TEST_F(OptionFileTest, RecordVersionZeroHasNoLineWeight)
{
    optfile::Content c;
    c.layers = optfile::Records(2, 0);
    CKivraOptionStd store(NV_DRW_KIVRA);
    store.ClearAll();
    store.m_lstLayer.Add(new CLayerList);
    // The file has two records and the list one, so the first is read into this existing object
    // and the second into a new one. As neither record in the file has a line weight, 17 must
    // survive in the first.
    store.m_lstLayer.GetAt(0)->m_nLineWeight = 17;
    EXPECT_EQ(Read(store, optfile::Build(12, c)), 0u);
    EXPECT_EQ(store.m_lstLayer.GetAt(0)->m_nLineWeight, 17) << "a kept record keeps its lineweight";
    EXPECT_EQ(store.m_lstLayer.GetAt(1)->m_nLineWeight, 0) << "a new record has the default";
    EXPECT_EQ(store.m_lstLayer.GetAt(1)->m_sName, "L1");
}

TEST_F(OptionFileTest, ReadingIntoAListKeepsRecordsAndNeverDeletesAHeldOne)
{
    // The layer page's state for shop drawings: m_lstLayer holds the very
    // records of the General list.
    CKivraOptionStd store(NV_DRW_QUILLMORE);
    // The two lists now hold the same pointers, 22 of them. A reader that shortens m_lstLayer to 2
    // must not delete records the General list still uses.
    for (int i = 0; i < store.m_lstLayerGen.GetSize(); ++i)
        store.m_lstLayer.Add(store.m_lstLayerGen.GetAt(i));
    // A record listed twice among the surplus and one only in m_lstLayer.
    auto* pOwn = new CLayerList;
    store.m_lstLayer.Add(pOwn);
    // The same pointer sits in the list twice, and both entries are beyond the new size of 2, so
    // dropping them must not delete the record twice.
    store.m_lstLayer.Add(pOwn);
    CLayerList* const pFirst = store.m_lstLayer.GetAt(0);
    pFirst->m_bShow = FALSE;

    optfile::Content c;
    c.layers = optfile::Records(2);
    c.gen = optfile::Records(30);
    Read(store, optfile::Build(12, c));

    ASSERT_EQ(store.m_lstLayer.GetSize(), 2);
    EXPECT_EQ(store.m_lstLayer.GetAt(0), pFirst) << "records are read in place";
    EXPECT_FALSE(pFirst->m_bShow) << "a kept record keeps m_bShow";
    // The General list (which held pFirst, now re-read as its own row 0) grew
    // to 30: its surplus-of-m_lstLayer records are still alive (ASan checks).
    ASSERT_EQ(store.m_lstLayerGen.GetSize(), 30);
    // Row 21 was dropped from m_lstLayer but remained in the General list, where it is then read
    // in place. Row 29 is beyond the old 22 and so is a new record.
    EXPECT_EQ(store.m_lstLayerGen.GetAt(21)->m_sName, "L21");
    EXPECT_TRUE(store.m_lstLayerGen.GetAt(29)->m_bShow);
}

TEST_F(OptionFileTest, ShopStoreReadsSeparateRecordsWhereTheWriterSharedThem)
{
    CKivraOptionStd source(NV_DRW_QUILLMORE);
    for (int i = 0; i < source.m_lstLayerGen.GetSize(); ++i)
        source.m_lstLayer.Add(source.m_lstLayerGen.GetAt(i));
    const Bytes bytes = SaveOptionBytes(source);
    CKivraOptionStd target(NV_DRW_QUILLMORE);
    LoadOptionBytes(target, bytes.data(), bytes.size());
    ASSERT_EQ(target.m_lstLayer.GetSize(), 22);
    ExpectSameList(target.m_lstLayer, target.m_lstLayerGen);
    // The file has no notion of sharing: the 22 records are written once per list and come back as
    // equal but distinct objects. Code that needs the lists to share records must link them again
    // after a load.
    for (int i = 0; i < 22; ++i)
        EXPECT_NE(target.m_lstLayer.GetAt(i), target.m_lstLayerGen.GetAt(i));
}

TEST_F(OptionFileTest, NegativeCountLeavesTheListAsItIs)
{
    optfile::Content c;
    optfile::Bytes b;
    b.i32(12).i32(-5);
    const Bytes full = optfile::Build(12, c);
    // The rest of a valid file after its current list.
    optfile::Bytes list;
    optfile::PutList(list, c.layers);
    // Skips the 4 version bytes and the whole layer list, count included, so that the fields after
    // it follow the count of -5 directly.
    b.v.insert(b.v.end(), full.begin() + 4 + static_cast<long>(list.v.size()), full.end());
    CKivraOptionStd store(NV_DRW_KIVRA);
    EXPECT_EQ(Read(store, b.v), 0u);
    // The store was not cleared, so these are its 36 preset records. No records are read for a
    // negative count, and reading goes on with the next field.
    EXPECT_EQ(store.m_lstLayer.GetSize(), 36);
    EXPECT_EQ(store.m_lstLayer.GetAt(0)->m_sName, "LARGETITLE");
}

namespace {

// One damaged file and the error it must give. For endOfFile, nOffset is the first byte of the
// value that could not be read whole; for badIndex it is the byte just after the count or length
// that is too large.
struct BrokenFile {
    const char* name;
    Bytes bytes;
    CArchiveException::Cause cause;
    long long nOffset;
    const char* pszField;
};

std::vector<BrokenFile> BrokenFiles()
{
    using optfile::Bytes;
    // In this function Bytes is the builder and hides the vector alias of the same name, so rows
    // take its member v.
    std::vector<BrokenFile> rows;
    rows.push_back({"empty file", {}, CArchiveException::endOfFile, 0, "version"});
    rows.push_back({"three bytes", {12, 0, 0}, CArchiveException::endOfFile, 0, "version"});
    rows.push_back({"two billion records in 30 bytes",
                    Bytes().i32(12).i32(2000000000).i32(1).i32(0).i32(0).i32(0).i32(0).u16(0).v,
                    CArchiveException::badIndex, 8, "m_lstLayer"});
    {
        Bytes b;
        b.i32(12).i32(1).i32(1).i32(0).u8(0xFF).u16(0xFFFF).u32(0xFFFFFFF0u);
        b.v.resize(b.v.size() + 60); // room for the record, not for the string
        // Version, count, record version and index take 16 bytes and the long length form 1 + 2 +
        // 4, so the length ends at 23. Only 60 bytes follow, far fewer than it asks for.
        rows.push_back({"string longer than the file", b.v, CArchiveException::badIndex, 23,
                        "m_lstLayer[0].m_sType"});
    }
    {
        Bytes b;
        b.i32(12).i32(1).i32(1).i32(0).u8(0xFF).u16(0xFFFE).u8(0xFF).u16(0xF000);
        b.v.resize(b.v.size() + 60);
        // FF FE FF announces a wide string, and its length then comes in the normal form: 16 + 3 +
        // 3 = 22. The 0xF000 characters cannot fit in the 60 bytes left.
        rows.push_back({"wide string longer than the file", b.v, CArchiveException::badIndex, 22,
                        "m_lstLayer[0].m_sType"});
    }
    rows.push_back({"string array of four billion", Bytes().i32(12).i32(0).u16(0xFFFF).u32(0xFFFFFFFFu).v,
                    CArchiveException::badIndex, 14, "m_arrFontShx"});
    {
        Bytes b;
        // The string "S1" ends at 8 + 2 + 2 + 2 + 3 = 17, where the second name of the promised
        // two should start.
        b.i32(12).i32(0).count(0).count(0).count(2).str("S1");
        rows.push_back({"second style name missing", b.v, CArchiveException::endOfFile, 17, "m_arrStyleName[1]"});
    }
    {
        const std::vector<uint8_t> full = optfile::Build(12, optfile::Content());
        // Cutting 3 bytes leaves 5 of the last 8. The error must point to the start of the number,
        // not to the end of the data.
        rows.push_back({"version 12 without its text scale", Bytes{std::vector<uint8_t>(full.begin(), full.end() - 3)}.v,
                        CArchiveException::endOfFile, static_cast<long long>(full.size() - 8), "m_dScaleText"});
    }
    return rows;
}

} // namespace

TEST_F(OptionFileTest, BrokenFilesFailWithTheirError)
{
    for (const BrokenFile& row : BrokenFiles()) {
        SCOPED_TRACE(row.name);
        CKivraOptionStd store(NV_DRW_KIVRA);
        store.ClearAll();
        try {
            Read(store, row.bytes);
            ADD_FAILURE() << "no error";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, row.cause) << e.what();
            EXPECT_EQ(e.m_nOffset, row.nOffset) << e.what();
            EXPECT_EQ(e.m_strField, row.pszField) << e.what();
        }
        // Holds even for the empty file, so m_bLoaded does not tell a complete read from a broken
        // one when Serialize is called directly.
        EXPECT_TRUE(store.m_bLoaded);
        if (row.cause == CArchiveException::badIndex) {
            EXPECT_LE(store.m_lstLayer.GetSize(), 1) << "no records made for a count that cannot fit";
        }
    }
}

TEST_F(OptionFileTest, ReadErrorNamesTheFileTheByteAndTheField)
{
    CKivraOptionStd store(NV_DRW_KIVRA);
    const std::vector<uint8_t> full = optfile::Build(12, optfile::Content());
    // Cut inside the third distance of the Single Drawing set.
    const size_t nSetStart = full.size() - 8 - 104;
    // A set is 12 * 8 + 2 * 4 = 104 bytes, with the 8-byte text scale after it. The third distance
    // covers bytes 16 to 23 of the set, so a cut at 20 leaves half of it.
    const Bytes cut(full.begin(), full.begin() + static_cast<long>(nSetStart + 20));
    try {
        LoadOptionBytes(store, cut.data(), cut.size(), "standard.opt");
        FAIL() << "no error";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(std::string(e.what()), "standard.opt: unexpected end of file (at byte " +
                                             std::to_string(nSetStart + 16) + ", reading m_DimSetSin.dVLenTB)");
    }
}

// No member holds a NaN or an infinity: a file with one (written by a
// version that let one in) fails with the member named and the number said,
// and the store reading it keeps what it had.
TEST_F(OptionFileTest, NanOrInfiniteMemberFailsNamingIt)
{
    const double kNan = std::numeric_limits<double>::quiet_NaN(), kInf = std::numeric_limits<double>::infinity();
    const struct Row {
        const char* pszField;
        void (*set)(CKivraOptionStd&, double);
        double d;
        const char* pszWhat;
    } rows[] = {
        {"m_lstLayer[2].m_dTextHeight", [](CKivraOptionStd& s, double d) { s.m_lstLayer.GetAt(2)->m_dTextHeight = d; },
         kNan, "the number is NaN"},
        {"m_lstLayer[0].m_dWidthFactor", [](CKivraOptionStd& s, double d) { s.m_lstLayer.GetAt(0)->m_dWidthFactor = d; },
         kInf, "the number is infinite"},
        {"m_PenData[6].dWidth", [](CKivraOptionStd& s, double d) { s.m_PenData[6].dWidth = d; }, -kInf,
         "the number is minus infinite"},
        {"m_DimSetAss.dExoLR", [](CKivraOptionStd& s, double d) { s.m_DimSetAss.dExoLR = d; }, kNan,
         "the number is NaN"},
        {"m_dScaleText", [](CKivraOptionStd& s, double d) { s.m_dScaleText = d; }, kInf, "the number is infinite"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszField);
        CKivraOptionStd source(NV_DRW_KIVRA);
        row.set(source, row.d);
        // Saving does not refuse such a number; the check is made on loading, and this test
        // depends on that.
        const Bytes bytes = SaveOptionBytes(source);
        CKivraOptionStd target(NV_DRW_KIVRA);
        const Bytes before = SaveOptionBytes(target);
        try {
            LoadOptionBytes(target, bytes.data(), bytes.size(), "nan.opt");
            ADD_FAILURE() << "no error";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badSchema) << e.what();
            EXPECT_EQ(e.m_strField, row.pszField) << e.what();
            EXPECT_NE(std::string(e.what()).find(row.pszWhat), std::string::npos) << e.what();
            // The offset is that of the number's first byte.
            double d = 0.0;
            ASSERT_LE(static_cast<size_t>(e.m_nOffset) + sizeof d, bytes.size());
            std::memcpy(&d, bytes.data() + e.m_nOffset, sizeof d);
            // Bytes are compared because a NaN is not equal to itself, so EXPECT_EQ on the doubles
            // would fail for it.
            EXPECT_EQ(std::memcmp(&d, &row.d, sizeof d), 0);
        }
        EXPECT_EQ(SaveOptionBytes(target), before);
    }
}

TEST_F(OptionFileTest, FileCutAtEveryOffsetFailsCleanly)
{
    CKivraOptionStd source(NV_DRW_QUILLMORE);
    source.m_lstLayer.Add(new CLayerList(0, "한글", "치수선", "A_STANDARD", 1, 2, 3, 4, 2.5, 1.0, 0, TRUE));
    // The emoji has no CP949 code, so this one name is stored wide while the Korean ones above
    // stay in the code page. The cuts then fall inside both kinds of string.
    source.m_lstLayerAss.GetAt(0)->m_sName = "🙂"; // wide form
    const Bytes bytes = SaveOptionBytes(source);
    for (size_t n = 0; n < bytes.size(); ++n) {
        CKivraOptionStd store(NV_DRW_QUILLMORE);
        // Without ClearAll too: reading into lists that hold records.
        if (n % 2 == 0)
            store.ClearAll();
        const Bytes cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        // A 16-byte buffer makes values straddle its refills. As n runs, the tests on 2 and 3
        // combine both buffer sizes with cleared and filled lists.
        EXPECT_THROW(Read(store, cut, n % 3 == 0 ? 16 : 4096), CArchiveException) << "cut at " << n;
        store.ClearAll();
        // After a failed read the store must still be usable: ClearAll has to bring it back to the
        // size of an empty store.
        EXPECT_EQ(SaveOptionBytes(store).size(), 5630u);
    }
}

TEST_F(OptionFileTest, LoadKeepsTheStoreWhenTheFileCannotBeRead)
{
    CKivraOptionStd store(NV_DRW_ZELPO);
    store.m_dDimExo = 42.0;
    CProgramSettingMng::m_bUseComma = 7;
    const Bytes before = SaveOptionBytes(store);
    optfile::Content c;
    c.bUseComma = 1;
    const std::vector<uint8_t> full = optfile::Build(12, c);
    // Just the last byte is missing, so the failure comes in the final field, after all the others
    // have been read. This is the hardest case for keeping the old store and the static comma
    // settings.
    EXPECT_THROW(LoadOptionBytes(store, full.data(), full.size() - 1), CArchiveException);
    EXPECT_EQ(SaveOptionBytes(store), before);
    EXPECT_FALSE(store.m_bLoaded);
    EXPECT_EQ(CProgramSettingMng::m_bUseComma, 7);

    EXPECT_THROW(LoadOptionFile(store, "/nonexistent/folder/x.opt"), CFileException);
    EXPECT_EQ(SaveOptionBytes(store), before);
}

namespace {

class OptionFileOnDisk : public OptionFileTest {
protected:
    void SetUp() override
    {
        OptionFileTest::SetUp();
        // The process id keeps test processes running at the same time apart. Tests in one process
        // share the name, so a leftover folder is removed before use.
        m_dir = fs::temp_directory_path() / ("kivra-optfile-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        fs::remove_all(m_dir);
        OptionFileTest::TearDown();
    }
    // A default-constructed directory_iterator is the end, so this counts the entries directly in
    // the folder, including any temporary file a save left behind.
    size_t EntriesInDir() const { return static_cast<size_t>(std::distance(fs::directory_iterator(m_dir), {})); }

    fs::path m_dir;
};

} // namespace

TEST_F(OptionFileOnDisk, SaveThenLoadGivesTheStoreBack)
{
    CKivraOptionStd source(NV_DRW_JAPAN);
    source.m_lstLayer.GetAt(3)->m_nLineColor = 200;
    const CString sPath = (m_dir / "japan.opt").string();
    SaveOptionFile(source, sPath);
    EXPECT_EQ(fs::file_size(sPath.str()), SaveOptionBytes(source).size());
    EXPECT_EQ(EntriesInDir(), 1u) << "no temporary file left";

    CKivraOptionStd target(NV_DRW_JAPAN);
    LoadOptionFile(target, sPath);
    ExpectSameStored(source, target);
    EXPECT_TRUE(target.m_bLoaded);
}

TEST_F(OptionFileOnDisk, FailedSaveLeavesTheOldFile)
{
    const fs::path path = m_dir / "old.opt";
    {
        std::ofstream(path) << "old contents";
    }
    // Mode 0640 differs from what a new file usually gets, so the check at the end can tell a kept
    // mode from a default one.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    CKivraOptionStd store(NV_DRW_KIVRA);

    // A file size limit below the file's size makes the write itself fail.
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process. When it is ignored, the write that passes the limit
    // returns an error instead, which SaveOptionFile must turn into a CFileException.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, because a process without privileges could not raise the
    // hard one again. 1000 bytes is well below the 5630 of even an empty store.
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // EXPECT_THROW and not ASSERT_THROW: a fatal failure would return here, leaving the limit and
    // the signal handler changed for the tests that follow.
    EXPECT_THROW(SaveOptionFile(store, path.string()), CFileException);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    std::ifstream in(path);
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(s, "old contents");
    EXPECT_EQ(EntriesInDir(), 1u) << "the temporary file is removed";

    SaveOptionFile(store, path.string());
    EXPECT_EQ(fs::file_size(path), SaveOptionBytes(store).size());
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
        << "the saved file keeps the old file's mode";

    EXPECT_THROW(SaveOptionFile(store, (m_dir / "missing" / "x.opt").string()), CFileException);
}
