// The store's one ownership rule for layer records: a record is deleted when
// it leaves the last list that holds it, and only once. Records count their
// own destruction, so a record deleted twice or too early shows (and the
// sanitizer build catches the double delete itself).
#include "tests/support/NumberStyleGuard.h"

#include "store/KivraOptionStd.h"
#include "store/OptionFile.h"

#include <algorithm>
#include <vector>

namespace {

int s_nDeleted = 0;

struct CountedRecord : CLayerList {
    explicit CountedRecord(int n) { m_nIndex = n; }
    ~CountedRecord() override { ++s_nDeleted; }
};

class LayerOwnershipTest : public NumberStyleGuard {
protected:
    void SetUp() override
    {
        NumberStyleGuard::SetUp();
        s_nDeleted = 0;
        store.ClearAll();
        for (int i = 0; i < 4; ++i)
            rec[i] = new CountedRecord(i);
        // rec0 twice in m_lstLayer; rec1 shared with the general shop list;
        // rec2 only in the shop list; rec3 only in m_lstLayer.
        store.m_lstLayer.Add(rec[0]);
        store.m_lstLayer.Add(rec[1]);
        store.m_lstLayer.Add(rec[0]);
        store.m_lstLayer.Add(rec[3]);
        store.m_lstLayerGen.Add(rec[1]);
        store.m_lstLayerGen.Add(rec[2]);
    }

    CKivraOptionStd store{NV_DRW_QUILLMORE};
    CLayerList* rec[4] = {};
};

TEST_F(LayerOwnershipTest, ReleasingAListDeletesOnlyWhatNoOtherListHoldsEachOnce)
{
    store.ReleaseLayerList(store.m_lstLayer);
    EXPECT_EQ(store.m_lstLayer.GetSize(), 0);
    EXPECT_EQ(s_nDeleted, 2); // rec0 once, rec3
    ASSERT_EQ(store.m_lstLayerGen.GetSize(), 2);
    EXPECT_EQ(store.m_lstLayerGen[0]->m_nIndex, 1); // still alive
    store.ClearAll();
    EXPECT_EQ(s_nDeleted, 4);
}

TEST_F(LayerOwnershipTest, TruncatingKeepsRecordsTheKeptPartOrAnotherListHolds)
{
    // Cut rec1 (shared), rec0 (also kept at row 0) and rec3.
    store.TruncateLayerList(store.m_lstLayer, 1);
    ASSERT_EQ(store.m_lstLayer.GetSize(), 1);
    EXPECT_EQ(s_nDeleted, 1); // rec3 only
    EXPECT_EQ(store.m_lstLayer[0]->m_nIndex, 0);
    store.TruncateLayerList(store.m_lstLayer, 5); // longer than the list: nothing happens
    EXPECT_EQ(store.m_lstLayer.GetSize(), 1);
    store.ClearAll();
    EXPECT_EQ(s_nDeleted, 4);
}

TEST_F(LayerOwnershipTest, ReplacedRecordsGoUnlessAListStillHoldsThem)
{
    // As the layer page's list swap does: the shop list takes m_lstLayer's
    // records; what it held before goes unless a list still holds it.
    std::vector<CLayerList*> replaced = {store.m_lstLayerGen[0], store.m_lstLayerGen[1], store.m_lstLayerGen[1]};
    store.m_lstLayerGen.SetAt(0, rec[0]);
    store.m_lstLayerGen.SetAt(1, rec[3]);
    store.ReleaseLayerRecords(replaced);
    EXPECT_EQ(s_nDeleted, 1); // rec2 once; rec1 is still in m_lstLayer
    store.ClearAll();
    EXPECT_EQ(s_nDeleted, 4);
}

TEST_F(LayerOwnershipTest, ClearAllAndTheDestructorDeleteEverySharedRecordOnce)
{
    store.m_lstLayerSin.Add(rec[2]);
    store.m_lstLayerSin.Add(nullptr); // a hole is skipped
    store.ClearAll();
    EXPECT_EQ(s_nDeleted, 4);
    for (const CLayerListArray* p : {&store.m_lstLayer, &store.m_lstLayerGen, &store.m_lstLayerSin})
        EXPECT_EQ(p->GetSize(), 0);
    {
        CKivraOptionStd other(NV_DRW_QUILLMORE);
        other.ClearAll();
        auto* p = new CountedRecord(9);
        other.m_lstLayer.Add(p);
        other.m_lstLayerAss.Add(p);
        other.m_lstLayerAss.Add(p);
    }
    EXPECT_EQ(s_nDeleted, 5);
}

using LayerSpareRecordsTest = NumberStyleGuard;

TEST_F(LayerSpareRecordsTest, ReusedRecordsAreNeverHandedToTwoSlots)
{
    // A shop store whose m_lstLayer holds the general list's records: its
    // release keeps each shared record once, so the next file read into it
    // gets every record once, in one slot.
    CKivraOptionStd store(NV_DRW_QUILLMORE);
    for (int i = 0; i < store.m_lstLayerGen.GetSize(); ++i)
        store.m_lstLayer.Add(store.m_lstLayerGen.GetAt(i));
    const std::vector<BYTE> bytes = SaveOptionBytes(store);
    for (int nRound = 0; nRound < 2; ++nRound) {
        LoadOptionBytes(store, bytes.data(), bytes.size());
        std::vector<const CLayerList*> all;
        for (const CLayerListArray* p : {&store.m_lstLayer, &store.m_lstLayerGen, &store.m_lstLayerAss,
                                         &store.m_lstLayerSin})
            for (int i = 0; i < p->GetSize(); ++i)
                all.push_back(p->GetAt(i));
        std::sort(all.begin(), all.end());
        EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "round " << nRound;
        EXPECT_EQ(SaveOptionBytes(store), bytes) << "the values read are the file's";
        // Shared again for the next round, as the layer page shares them.
        store.ReleaseLayerList(store.m_lstLayer);
        for (int i = 0; i < store.m_lstLayerGen.GetSize(); ++i)
            store.m_lstLayer.Add(store.m_lstLayerGen.GetAt(i));
    }
}

} // namespace
