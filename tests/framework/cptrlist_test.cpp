// CPtrList: order, removal, and nodes allocated in blocks and reused.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Just the addresses matter, as distinct pointers to store; the values are not used. Item() takes
// indexes 0 to 39.
int g_items[40];

void* Item(int i) {
    return &g_items[i];
}

std::vector<void*> Walk(const CPtrList& list) {
    std::vector<void*> out;
    // GetNext returns the item at pos and moves pos on, to NULL after the last one, so an empty
    // list gives an empty vector.
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;) out.push_back(list.GetNext(pos));
    return out;
}

TEST(CPtrList, KeepsOrderAndRemovesFromBothEnds) {
    CPtrList list;
    list.AddTail(Item(1));
    list.AddTail(Item(2));
    list.AddTail(Item(3));
    list.AddHead(Item(0));
    EXPECT_EQ(Walk(list), (std::vector<void*>{Item(0), Item(1), Item(2), Item(3)}));
    EXPECT_EQ(list.GetHead(), Item(0));
    EXPECT_EQ(list.GetTail(), Item(3));

    EXPECT_EQ(list.RemoveHead(), Item(0));
    EXPECT_EQ(list.RemoveTail(), Item(3));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(Walk(list), (std::vector<void*>{Item(1), Item(2)}));

    std::vector<void*> backwards;
    // Walking from the tail checks the backward links, which Walk does not touch.
    for (POSITION pos = list.GetTailPosition(); pos != NULL;) backwards.push_back(list.GetPrev(pos));
    EXPECT_EQ(backwards, (std::vector<void*>{Item(2), Item(1)}));

    EXPECT_EQ(list.RemoveHead(), Item(1));
    EXPECT_EQ(list.RemoveHead(), Item(2));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
}

TEST(CPtrList, FindAndRemoveAtRelinkNeighbours) {
    CPtrList list;
    for (int i = 0; i < 5; ++i) list.AddTail(Item(i));
    POSITION middle = list.Find(Item(2));
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(list.GetAt(middle), Item(2));
    // The search starts after the given position, so the item found there is not found again.
    EXPECT_EQ(list.Find(Item(2), middle), nullptr);
    EXPECT_EQ(list.Find(Item(39)), nullptr);
    // Takes out a node with two neighbours, then the head, then the tail: 0 1 2 3 4 becomes 0 1 3
    // 4, then 1 3 4, then 1 3.
    list.RemoveAt(middle);
    list.RemoveAt(list.GetHeadPosition());
    list.RemoveAt(list.GetTailPosition());
    EXPECT_EQ(Walk(list), (std::vector<void*>{Item(1), Item(3)}));
    // GetAt on a list that is not const returns a reference, so assigning to it replaces the item
    // in place.
    list.GetAt(list.GetHeadPosition()) = Item(7);
    EXPECT_EQ(list.GetHead(), Item(7));
}

TEST(CPtrList, AllocatesNodesInBlocksAndReusesFreedOnes) {
    CPtrList list(10);
    EXPECT_EQ(list.GetAllocatedNodeCount(), 0);
    for (int i = 0; i < 11; ++i) list.AddTail(Item(i));
    // The eleventh node does not fit in the first block of 10, so a second block brings the total
    // to 20.
    EXPECT_EQ(list.GetAllocatedNodeCount(), 20);

    for (int i = 0; i < 5; ++i) list.RemoveHead();
    for (int i = 0; i < 14; ++i) list.AddTail(Item(i));  // 6 + 14: exactly the 20 nodes held
    EXPECT_EQ(list.GetCount(), 20);
    EXPECT_EQ(list.GetAllocatedNodeCount(), 20);
    list.AddHead(Item(0));
    // Node 21 finds no free one left, so a third block is added.
    EXPECT_EQ(list.GetAllocatedNodeCount(), 30);

    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    // Unlike removing single nodes, which keeps them for reuse, RemoveAll gives the blocks back.
    // The next AddTail starts again with one block of 10.
    EXPECT_EQ(list.GetAllocatedNodeCount(), 0);
    list.AddTail(Item(9));
    EXPECT_EQ(list.GetAllocatedNodeCount(), 10);
    EXPECT_EQ(Walk(list), (std::vector<void*>{Item(9)}));
}

TEST(CPtrList, BlockSizeIsTheConstructorsArgument) {
    CPtrList list(3);
    for (int i = 0; i < 4; ++i) list.AddTail(Item(i));
    // Four nodes in blocks of 3 need two blocks, so 6 are allocated.
    EXPECT_EQ(list.GetAllocatedNodeCount(), 6);
    EXPECT_EQ(Walk(list), (std::vector<void*>{Item(0), Item(1), Item(2), Item(3)}));
}

}  // namespace
