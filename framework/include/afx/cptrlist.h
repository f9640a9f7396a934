// CPtrList: a doubly linked list of void pointers whose nodes are allocated
// nBlockSize at a time and recycled through a free list.
#ifndef AUTORUN_FRAMEWORK_AFX_CPTRLIST_H
#define AUTORUN_FRAMEWORK_AFX_CPTRLIST_H

#include <afx/base.h>

struct CPtrListPosition;
typedef CPtrListPosition* POSITION;

class CPtrList : public CObject {
public:
    explicit CPtrList(int nBlockSize = 10);
    ~CPtrList() override;

    int GetCount() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    void*& GetHead();
    void* GetHead() const;
    void*& GetTail();
    void* GetTail() const;

    POSITION AddHead(void* newElement);
    POSITION AddTail(void* newElement);
    void* RemoveHead();  // the list must not be empty
    void* RemoveTail();  // the list must not be empty
    void RemoveAll();
    void RemoveAt(POSITION position);

    POSITION GetHeadPosition() const;
    POSITION GetTailPosition() const;
    // Returns the element at rPosition and moves rPosition on (NULL after the last).
    void*& GetNext(POSITION& rPosition);
    void* GetNext(POSITION& rPosition) const;
    void*& GetPrev(POSITION& rPosition);
    void*& GetAt(POSITION position);
    POSITION Find(void* searchValue, POSITION startAfter = NULL) const;

    // Nodes allocated so far, in blocks (for tests of the block allocation).
    int GetAllocatedNodeCount() const { return m_nAllocated; }

private:
    struct Node;
    struct Block;
    Node* NewNode(Node* prev, Node* next);
    void FreeNode(Node* node);

    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    Node* m_pFree = nullptr;
    Block* m_pBlocks = nullptr;
    int m_nCount = 0;
    int m_nBlockSize;
    int m_nAllocated = 0;
};

#endif
