// CPtrList: nodes come from blocks of m_nBlockSize nodes; removed nodes go
// onto a free list and are reused before a new block is allocated. Blocks
// are only released by RemoveAll and the destructor.
#include <afx/cptrlist.h>

// Keeps untyped pointers in a doubly linked list, where a POSITION is simply the address of a
// node. The Add methods take a node from NewNode and link it in; the Remove methods unlink a node
// and then pass it to FreeNode, and these two keep m_nCount in step. A free node uses pNext for
// the free list, so neighbours must be read before FreeNode is called. The list owns its nodes but
// not what the data pointers refer to.
struct CPtrList::Node {
    Node* pNext;
    Node* pPrev;
    void* data;
};

// Remembers the start of each node array so that RemoveAll can delete it as a whole; single nodes
// are never deleted.
struct CPtrList::Block {
    Block* pNext;
    Node* nodes;
};

namespace {
// What the element accessors return for an empty list, rather than crash.
void* g_pEmptySlot = nullptr;

CPtrListPosition* ToPosition(void* node) {
    return static_cast<CPtrListPosition*>(node);
}
}  // namespace

// A size of zero or less becomes 1, because NewNode needs at least one fresh node after allocating
// a block.
CPtrList::CPtrList(int nBlockSize) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 1) {}

CPtrList::~CPtrList() {
    RemoveAll();
}

// Sets the new node's own links only. The caller still has to point the neighbours, or the head
// and tail, at it.
CPtrList::Node* CPtrList::NewNode(Node* prev, Node* next) {
    if (m_pFree == nullptr) {
        Block* block = new Block;
        block->nodes = new Node[static_cast<size_t>(m_nBlockSize)];
        block->pNext = m_pBlocks;
        m_pBlocks = block;
        // Chain the new nodes so that the first one is handed out first.
        for (int i = m_nBlockSize - 1; i >= 0; --i) {
            // With a block size of 3 the loop pushes nodes 2, 1 and 0, so the free list reads 0,
            // 1, 2.
            block->nodes[i].pNext = m_pFree;
            m_pFree = &block->nodes[i];
        }
        m_nAllocated += m_nBlockSize;
    }
    Node* node = m_pFree;
    // Take the next free node before pNext is overwritten with the list link below.
    m_pFree = node->pNext;
    node->pPrev = prev;
    node->pNext = next;
    node->data = nullptr;
    ++m_nCount;
    return node;
}

// Pushes the node on the front of the free list, so the node removed last is the next to be
// reused. m_nAllocated stays as it is, since the memory is kept.
void CPtrList::FreeNode(Node* node) {
    node->data = nullptr;
    node->pPrev = nullptr;
    node->pNext = m_pFree;
    m_pFree = node;
    --m_nCount;
}

// Frees used and free nodes alike, because both live in the blocks. Every POSITION handed out
// earlier becomes invalid.
void CPtrList::RemoveAll() {
    while (m_pBlocks != nullptr) {
        Block* next = m_pBlocks->pNext;
        delete[] m_pBlocks->nodes;
        delete m_pBlocks;
        m_pBlocks = next;
    }
    m_pHead = m_pTail = m_pFree = nullptr;
    m_nCount = 0;
    m_nAllocated = 0;
}

void*& CPtrList::GetHead() {
    // The shared slot is cleared on each call, so a value stored through an earlier reference does
    // not show up as an element.
    return m_pHead != nullptr ? m_pHead->data : (g_pEmptySlot = nullptr);
}
void* CPtrList::GetHead() const {
    return m_pHead != nullptr ? m_pHead->data : nullptr;
}
void*& CPtrList::GetTail() {
    return m_pTail != nullptr ? m_pTail->data : (g_pEmptySlot = nullptr);
}
void* CPtrList::GetTail() const {
    return m_pTail != nullptr ? m_pTail->data : nullptr;
}

POSITION CPtrList::AddHead(void* newElement) {
    Node* node = NewNode(nullptr, m_pHead);
    node->data = newElement;
    if (m_pHead != nullptr) {
        m_pHead->pPrev = node;
    } else {
        m_pTail = node;
    }
    m_pHead = node;
    return ToPosition(node);
}

POSITION CPtrList::AddTail(void* newElement) {
    Node* node = NewNode(m_pTail, nullptr);
    node->data = newElement;
    if (m_pTail != nullptr) {
        m_pTail->pNext = node;
    } else {
        m_pHead = node;
    }
    m_pTail = node;
    return ToPosition(node);
}

void* CPtrList::RemoveHead() {
    if (m_pHead == nullptr) return nullptr;
    Node* node = m_pHead;
    // Copy the pointer out first, since FreeNode clears the data field.
    void* data = node->data;
    m_pHead = node->pNext;
    if (m_pHead != nullptr) {
        m_pHead->pPrev = nullptr;
    } else {
        m_pTail = nullptr;
    }
    FreeNode(node);
    return data;
}

void* CPtrList::RemoveTail() {
    if (m_pTail == nullptr) return nullptr;
    Node* node = m_pTail;
    void* data = node->data;
    m_pTail = node->pPrev;
    if (m_pTail != nullptr) {
        m_pTail->pNext = nullptr;
    } else {
        m_pHead = nullptr;
    }
    FreeNode(node);
    return data;
}

// The position must be a node currently in this list; only null is checked. For a sole node both
// tests hold, and head and tail both become null.
void CPtrList::RemoveAt(POSITION position) {
    Node* node = reinterpret_cast<Node*>(position);
    if (node == nullptr) return;
    if (node == m_pHead) {
        m_pHead = node->pNext;
    } else {
        node->pPrev->pNext = node->pNext;
    }
    if (node == m_pTail) {
        m_pTail = node->pPrev;
    } else {
        // When the head was removed, node->pPrev is null, so this also gives the new head its null
        // back link.
        node->pNext->pPrev = node->pPrev;
    }
    FreeNode(node);
}

POSITION CPtrList::GetHeadPosition() const {
    return ToPosition(m_pHead);
}
POSITION CPtrList::GetTailPosition() const {
    return ToPosition(m_pTail);
}

// Advances rPosition before returning, so a loop may keep the old position and remove that node
// without losing its place. The position must not be null; after the tail it becomes null.
void*& CPtrList::GetNext(POSITION& rPosition) {
    Node* node = reinterpret_cast<Node*>(rPosition);
    rPosition = ToPosition(node->pNext);
    return node->data;
}

void* CPtrList::GetNext(POSITION& rPosition) const {
    Node* node = reinterpret_cast<Node*>(rPosition);
    rPosition = ToPosition(node->pNext);
    return node->data;
}

void*& CPtrList::GetPrev(POSITION& rPosition) {
    Node* node = reinterpret_cast<Node*>(rPosition);
    rPosition = ToPosition(node->pPrev);
    return node->data;
}

void*& CPtrList::GetAt(POSITION position) {
    return reinterpret_cast<Node*>(position)->data;
}

// Compares pointer values, not what they point to. The search begins after startAfter, so passing
// back the last result finds the next duplicate; null starts at the head.
POSITION CPtrList::Find(void* searchValue, POSITION startAfter) const {
    Node* node = startAfter != nullptr ? reinterpret_cast<Node*>(startAfter)->pNext : m_pHead;
    for (; node != nullptr; node = node->pNext) {
        if (node->data == searchValue) return ToPosition(node);
    }
    return nullptr;
}
